#pragma once

#include <QString>

namespace Platform {

// A count said to the user with its noun: "1 line", "2 lines", "0 lines".
inline QString Counted(qint64 n, const QString& one, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + (n == 1 ? one : many);
}

} // namespace Platform
