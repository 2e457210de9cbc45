#include "params/NQ1_Labels_Module.h"

namespace NQ1_Labels_Module {

QString PEPASR(int64_t code) {
    if (code == 0)
        return QStringLiteral("0 s");
    if (code == 1)
        return QStringLiteral("0.002 s");
    if (code == 2)
        return QStringLiteral("0.005 s");
    double seconds = 0;
    if (code == 3)
        seconds = 0.01;
    else if (code >= 4 && code <= 102)
        seconds = 0.02 * double(code - 3);
    else if (code >= 103 && code <= 178)
        seconds = 2 + 0.04 * double(code - 103);
    else if (code >= 179 && code <= 228)
        seconds = 5 + 0.1 * double(code - 178);
    else if (code >= 229 && code <= 238)
        seconds = 10 + 0.5 * double(code - 228);
    else if (code >= 239 && code <= 248)
        seconds = double(code - 223);
    else if (code >= 249 && code <= 255)
        seconds = 25 + 5 * double(code - 248);
    // Held in single precision before it is formatted.
    const float held = float(seconds);
    return QString::number(double(held), 'f', 2) + QLatin1Char('s');
}

QString PEPPERCENT(int64_t value) {
    return QString::number(value) + QStringLiteral(" %");
}

QString PEPDB(int64_t value) {
    return QString::number(value) + QStringLiteral(" dB");
}

} // namespace NQ1_Labels_Module
