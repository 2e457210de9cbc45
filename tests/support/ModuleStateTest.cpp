/*
 * Checks that the restore list is complete by reading the program's headers as text. tokensOf cuts
 * a header into tokens; HeaderScan walks them, keeps track of the open namespaces and classes, and
 * collects the qualified names of mutable globals. One test holds the scanner against small
 * headers with known answers, the other runs it over the source folder and looks its findings up
 * in ModuleState::Restored. The scanner follows a few rules about tokens and no full C++ grammar,
 * so a new style of declaring globals calls for a new case in the first test.
 */
#include "support/ModuleState.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

// A mutable global the restore list does not name leaks from one test into
// the next. The check reads the program's headers for the mutable globals
// (namespace-scope inline and extern variables, static class members, none
// const or constexpr) and names each that the restore list leaves out.
namespace {

// Globals left out on purpose: each holds what a fixed table or the
// program's pictures give, the same whichever test fills it, or must never
// go back.
const struct {
    // Compared with the start of a qualified name. A prefix ending in two colons covers a whole
    // scope, while a full name covers that member and any name that begins with it.
    const char* prefix;
    const char* reason;
} kNotRestored[] = {
    {"FileTypes_NQS::", "the sixteen file types, taken from the file dialogs' fixed table"},
    {"Visual_Par_Module::", "the control pictures, drawn from the program's own pictures"},
    {"MemoryBlock::s_lastRevision", "the revision counter only grows: put back, it would give two contents one revision"},
};

// The tokens of a header: identifiers and numbers, "::", single punctuation,
// and "\"\"" for a literal; comments and preprocessor lines are left out.
std::vector<std::string> tokensOf(const std::string& text) {
    std::vector<std::string> out;
    const size_t n = text.size();
    // A # opens a preprocessor line only as the first character after blanks, so the loop has to
    // know when it stands at the start of a line.
    bool lineStart = true;
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (lineStart) {
            size_t j = i;
            while (j < n && (text[j] == ' ' || text[j] == '\t'))
                ++j;
            lineStart = false;
            if (j < n && text[j] == '#') {
                // Runs on to a newline with no backslash before it, so a macro spread over several
                // lines is skipped whole. The index stops on that newline, which then marks the
                // next line's start.
                while (j < n && !(text[j] == '\n' && text[j - 1] != '\\'))
                    ++j;
                i = j;
                continue;
            }
        }
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (text.compare(i, 2, "//") == 0) {
            // Stops on the newline rather than after it, so that a directive on the next line is
            // still recognised. Without a newline find returns npos, and min turns that into the
            // end of the text.
            i = std::min(n, text.find('\n', i));
        } else if (text.compare(i, 2, "/*") == 0) {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else if (text.compare(i, 2, "R\"") == 0) {
            // The text between the quote and the parenthesis is the raw string's delimiter: for
            // R"x(...)x" the closing mark is )x". This case must come before the one for words,
            // which would take the R as an identifier.
            const size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            i = std::min(n, text.find(close, open) + close.size());
            out.emplace_back("\"\"");
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            // A backslash skips the character after it too, so an escaped quote does not end the
            // literal.
            while (j < n && text[j] != c)
                j += text[j] == '\\' ? 2 : 1;
            i = j + 1;
            out.emplace_back("\"\"");
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))
                ++j;
            out.push_back(text.substr(i, j - i));
            i = j;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (text.compare(i, 2, "::") == 0) {
            // Kept as one token, so that a lone colon in step() can only come from a label, a base
            // list or the like.
            out.emplace_back("::");
            i += 2;
        } else {
            // Closing angle brackets come out one at a time, even in >>, which lets the depth
            // counts below work on nested templates.
            out.emplace_back(1, c);
            ++i;
        }
    }
    return out;
}

bool contains(const std::vector<std::string>& tokens, const char* token) {
    return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

// Capitals and underscores only: Q_OBJECT and Q_ENUM pass, while a name with a digit or a small
// letter does not.
bool isQtMacro(const std::string& token) {
    return token.size() > 2 && token.compare(0, 2, "Q_") == 0 &&
           std::all_of(token.begin(), token.end(), [](char c) { return std::isupper(c) || c == '_'; });
}

// The constructor does the whole scan in one pass, after which globals holds the result in order
// of declaration. m_statement gathers tokens until a semicolon or brace shows what they were, and
// m_scopes holds the namespaces and classes open at that point.
class HeaderScan {
public:
    explicit HeaderScan(const std::string& text) : m_tokens(tokensOf(text)) {
        for (size_t i = 0; i < m_tokens.size();)
            i = step(i);
    }
    std::vector<std::string> globals;

private:
    // An unnamed namespace or an extern "C" block has an empty name. It is still pushed, so that
    // its closing brace does not pop the scope around it.
    struct Scope {
        bool isClass;
        std::string name;
    };

    // Handles the token at i and returns the index to go on from, which is always past i, so the
    // scan ends.
    size_t step(size_t i) {
        const std::string& t = m_tokens[i];
        if (isQtMacro(t)) // Q_OBJECT, Q_ENUM(...) and the like end without a semicolon
            return i + 1 < m_tokens.size() && m_tokens[i + 1] == "(" ? matching(i + 1, "(", ")") : i + 1;
        if (t == "{")
            return open(i);
        if (t == "}") {
            // Only braces of scopes arrive here, as open() skips the bodies of functions, enums
            // and initializers whole. A stray one is ignored when no scope is open.
            if (!m_scopes.empty())
                m_scopes.pop_back();
            m_statement.clear();
        } else if (t == ";") {
            declaration(m_statement);
            m_statement.clear();
        } else if (t == ":" && !m_statement.empty() &&
                   (m_statement.back() == "public" || m_statement.back() == "protected" ||
                    m_statement.back() == "private" || m_statement.back() == "signals" ||
                    m_statement.back() == "slots")) {
            // Drops an access label, which would otherwise lead the next declaration. Other colons
            // stay, such as the one before a base class.
            m_statement.clear();
        } else {
            m_statement.push_back(t);
        }
        return i + 1;
    }

    // The index after the bracket that closes the one at i.
    size_t matching(size_t i, const char* open, const char* close) const {
        // The bracket at i itself raises the depth to 1. If it is never closed, the index past the
        // last token comes back and the scan ends there.
        int depth = 0;
        for (; i < m_tokens.size(); ++i) {
            if (m_tokens[i] == open)
                ++depth;
            else if (m_tokens[i] == close && --depth == 0)
                return i + 1;
        }
        return i;
    }

    // Decides from the tokens before the brace what it opens. A namespace, an extern "C" block or
    // a class becomes a scope and the scan goes inside; anything else is skipped to its closing
    // brace, so variables local to a function are not taken for globals.
    size_t open(size_t i) {
        // Works on a copy with the template header cut off. In template <class T, class B =
        // QWidget> class E, the search for the keyword would otherwise stop at T, and the equals
        // sign would make the head look like an initialized variable.
        std::vector<std::string> head = m_statement;
        while (!head.empty() && head.front() == "template") { // template <...> before a class
            int depth = 0;
            size_t k = 1;
            for (; k < head.size(); ++k)
                if (head[k] == "<")
                    ++depth;
                else if (head[k] == ">" && --depth == 0)
                    break;
            head.erase(head.begin(), head.begin() + std::ptrdiff_t(std::min(k + 1, head.size())));
        }
        const bool plain = !contains(head, "(") && !contains(head, "=");
        const auto keyword = std::find_if(head.begin(), head.end(), [](const std::string& t) {
            return t == "class" || t == "struct" || t == "union";
        });
        if (plain && contains(head, "namespace")) {
            std::string name;
            for (auto it = std::find(head.begin(), head.end(), "namespace") + 1; it != head.end(); ++it)
                name += *it;
            m_scopes.push_back({false, name});
        } else if (head.size() == 2 && head[0] == "extern") {
            // The tokenizer turns "C" into an empty literal token, so the head is extern and one
            // more token.
            m_scopes.push_back({false, std::string()});
        } else if (plain && keyword != head.end() && !contains(head, "enum")) {
            m_scopes.push_back({true, keyword + 1 != head.end() ? *(keyword + 1) : std::string()});
        } else {
            const size_t after = matching(i, "{", "}");
            // Neither a function nor an enum needs more of its head. A semicolon after an enum
            // then meets an empty statement, which declaration() ignores.
            if (contains(head, "enum") || isFunction(head))
                m_statement.clear();
            else
                m_statement.emplace_back("{}"); // an initializer: the declaration goes on
            return after;
        }
        m_statement.clear();
        return i + 1;
    }

    static bool isFunction(const std::vector<std::string>& head) {
        // Asked first, because the bracket in operator< would upset the depth count below.
        if (contains(head, "operator"))
            return true;
        int depth = 0;
        // The first parenthesis outside angle brackets settles it, unless an equals sign comes
        // earlier. So std::function<void()> f = [] is a variable, and int f(int v) a function.
        for (const std::string& t : head) {
            if (t == "<")
                ++depth;
            else if (t == ">")
                --depth;
            else if (depth <= 0 && t == "=")
                return false;
            else if (depth <= 0 && t == "(")
                return true;
        }
        return false;
    }

    // Takes one finished statement and records the names it declares, if they are mutable globals.
    // In a class the statement needs static; elsewhere it needs inline, or extern as its first
    // word.
    void declaration(const std::vector<std::string>& s) {
        for (const char* skip : {"constexpr", "using", "namespace", "friend", "typedef", "template"})
            if (contains(s, skip))
                return;
        const bool inClass = !m_scopes.empty() && m_scopes.back().isClass;
        auto start = std::find(s.begin(), s.end(), "inline");
        if (inClass) {
            if (!contains(s, "static"))
                return;
            if (start == s.end())
                start = std::find(s.begin(), s.end(), "static");
        } else if (start == s.end()) {
            if (s.empty() || s.front() != "extern")
                return;
            start = s.begin();
        }
        if (std::find(s.begin(), start, "const") != start)
            return;
        std::vector<std::string> d(start + 1, s.end());
        while (!d.empty() && (d.front() == "static" || d.front() == "inline" || d.front() == "extern" ||
                              d.front() == "thread_local"))
            d.erase(d.begin());
        // The first declarator ends its type; a parenthesis before it is a function.
        int depth = 0;
        size_t end = d.size();
        for (size_t k = 0; k < d.size(); ++k) {
            if (d[k] == "<") {
                ++depth;
            } else if (d[k] == ">") {
                --depth;
            } else if (depth <= 0 && d[k] == "(") {
                // The parenthesis in std::function<qint64()> Clock lies inside angle brackets and
                // does not count, while the one in static void f() does.
                return;
            } else if (depth <= 0 && (d[k] == "=" || d[k] == "{}" || d[k] == "[" || d[k] == ",")) {
                // The name is the token just before this point. For bool a = false, b = true the
                // loop stops at index 2, and the name is a at index 1.
                end = k;
                break;
            }
        }
        if (end == 0)
            return;
        int lastConst = -1, lastPointer = -1;
        depth = 0;
        for (size_t k = 0; k + 1 < end; ++k) {
            if (d[k] == "<")
                ++depth;
            else if (d[k] == ">")
                --depth;
            else if (depth == 0 && d[k] == "const")
                lastConst = int(k);
            else if (depth == 0 && d[k] == "*")
                lastPointer = int(k);
        }
        // A const after the last star makes the variable itself constant; one before it concerns
        // only the target. const char* p gives 0 and 2 and is kept, char* const p gives 2 and 1
        // and is dropped, and const QString s gives 0 and -1 and is dropped.
        if (lastConst > lastPointer)
            return;
        std::vector<std::string> names{d[end - 1]};
        depth = 0;
        // Picks up the further names of a declaration such as a = false, b = true: a comma outside
        // brackets is followed by the next name. Braced initializers are a single token by now, so
        // commas inside them do not show.
        for (size_t k = end; k < d.size(); ++k) {
            if (d[k] == "<" || d[k] == "(" || d[k] == "[")
                ++depth;
            else if (d[k] == ">" || d[k] == ")" || d[k] == "]")
                --depth;
            else if (depth == 0 && d[k] == "," && k + 1 < d.size())
                names.push_back(d[k + 1]);
        }
        std::string scope;
        for (const Scope& sc : m_scopes)
            if (!sc.name.empty())
                scope += sc.name + "::";
        for (const std::string& name : names)
            globals.push_back(scope + name);
    }

    std::vector<std::string> m_tokens;
    std::vector<Scope> m_scopes;
    std::vector<std::string> m_statement;
};

// The lists are compared with their order, so the expected names stand in order of declaration. A
// failure prints the header concerned.
TEST(ModuleStateCheck, TheHeaderScanFindsTheMutableGlobalsOnly) {
    const struct {
        const char* header;
        std::vector<std::string> globals;
    } cases[] = {
        {"namespace A {\ninline int x = 0;\ninline constexpr int k = 1;\ninline const QString s;\n"
         "inline const char* p = nullptr;\n}",
         {"A::x", "A::p"}},
        {"namespace A {\ninline bool a = false, b = true; // c\ninline std::array<int, 3> c{};\n}",
         {"A::a", "A::b", "A::c"}},
        {"namespace A {\ninline std::function<void(int)> hook;\n"
         "inline int f(int v) {\n    static int n = 0;\n    return n + v;\n}\n}",
         {"A::hook"}},
        {"class C : public QObject {\n    Q_OBJECT\npublic:\n    static inline QPointer<C> s_i;\n"
         "    static constexpr int k = 3;\n    static void f();\n    static std::function<qint64()> Clock;\n"
         "    int m = 0;\n    Q_ENUM(E)\n    struct S {\n        static inline int n;\n    };\n};",
         {"C::s_i", "C::Clock", "C::S::n"}},
        {"template <class T, class B = QWidget> class E : public B {\n    static inline int s_n;\n};",
         {"E::s_n"}},
        {"namespace N {\nnamespace H {\ninline std::function<void()> f = [] { int a = 1; };\n}\n"
         "inline int after;\n}",
         {"N::H::f", "N::after"}},
        {"// inline int gone;\n/* inline int gone2; */\n#define X \\\n    inline int macro;\n"
         "namespace A {\nextern std::unique_ptr<QObject> f;\nextern const int k;\n"
         "inline QString t = \"inline int no;\";\n}",
         {"A::f", "A::t"}},
        {"namespace A {\nenum class E { One, Two };\ninline bool operator<(E a, E b) { return a < b; }\n"
         "inline int n;\n}",
         {"A::n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(HeaderScan(c.header).globals, c.globals);
    }
}

// Needs Snapshot to have run, as the list of restored names is empty before it.
TEST(ModuleStateCheck, EveryMutableGlobalOfTheProgramIsPutBackAfterEachTest) {
    const std::vector<std::string>& restored = ModuleState::Restored();
    const std::set<std::string> kept(restored.begin(), restored.end());
    std::vector<std::string> missing;
    int found = 0;
    // The folder is fixed when the test is built but read when it runs, so the sources must be
    // present on the machine that runs it.
    QDirIterator headers(QStringLiteral(NQ2SE_SOURCE_DIR), {QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (headers.hasNext()) {
        QFile file(headers.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        for (const std::string& name : HeaderScan(file.readAll().toStdString()).globals) {
            ++found;
            const bool excluded = std::any_of(std::begin(kNotRestored), std::end(kNotRestored),
                                              [&](const auto& e) { return name.rfind(e.prefix, 0) == 0; });
            if (!excluded && !kept.count(name))
                missing.push_back(name + " (" + file.fileName().toStdString() + ")");
        }
    }
    // With no headers found, nothing could be missing and the test would pass without having
    // checked anything. The number is only a floor.
    EXPECT_GT(found, 100) << "the headers were not found or not read";
    // The names are gathered into one message, so a single run shows every global still to be
    // added.
    std::string list;
    for (const std::string& m : missing)
        list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "not in the restore list of tests/support/ModuleState.cpp:" << list;
}

} // namespace
