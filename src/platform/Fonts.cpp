#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QStringList>

namespace Platform {

namespace {

const char* const kShippedFiles[] = {
    ":/fonts/LiberationSans-Regular.ttf",
    ":/fonts/LiberationSans-Bold.ttf",
    ":/fonts/LiberationSans-Italic.ttf",
    ":/fonts/LiberationSans-BoldItalic.ttf",
};

// The names the program's texts ask for, and the generic names the platform
// gives the application font on Linux.
const char* const kStandIns[] = {"Arial", "Helvetica", "Sans Serif", "sans-serif"};

bool s_installed = false;

// The font database keeps what it is given: an uncompressed resource is
// handed over where it lies in the program, so no copy stays on the heap.
bool addFont(const char* file) {
    const QResource resource(QString::fromLatin1(file));
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                   reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))) >= 0;
    return QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0;
}

} // namespace

bool InstallFonts() {
    bool all = true;
    if (!s_installed) {
        for (const char* file : kShippedFiles)
            all = addFont(file) && all;
        s_installed = true;
    }
    // Substitutes only apply where the machine has no font of that name; the
    // program's own drawing goes through TextFamily, which always maps.
    const QString family = QString::fromLatin1(kTextFamily);
    for (const char* name : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(name), family);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font = QGuiApplication::font();
        font.setFamilies({family});
        SetRendering(font);
        QGuiApplication::setFont(font);
    }
    return all;
}

QString TextFamily(const QString& asked) {
    for (const char* name : kStandIns)
        if (asked.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(kTextFamily);
    return asked;
}

QFont TextFont(const QString& asked) {
    QFont font(TextFamily(asked));
    SetRendering(font);
    return font;
}

void SetRendering(QFont& font) {
    // Hinting and sub-pixel smoothing otherwise come from the machine's font
    // configuration, and full hinting even changes the widths of texts.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
}

} // namespace Platform
