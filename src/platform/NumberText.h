#pragma once

#include <QString>

// Where a number written at the start of a line begins, as C's number
// readers find it: the settings files' lines are read that way.
namespace NumberText {

// Past the blanks they skip: space, tab, line feed, vertical tab, form feed, return.
inline qsizetype PastBlanks(const QString& line, qsizetype at = 0) {
    while (at < line.size() && (line[at] == u' ' || (line[at] >= u'\t' && line[at] <= u'\r')))
        ++at;
    return at;
}

// Past one sign, if there is one at at.
inline qsizetype PastSign(const QString& line, qsizetype at) {
    return at < line.size() && (line[at] == u'+' || line[at] == u'-') ? at + 1 : at;
}

} // namespace NumberText
