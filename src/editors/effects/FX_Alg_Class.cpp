#include "editors/effects/FX_Alg_Class.h"

#include "platform/Bytes.h"
#include "platform/Folders.h"

#include <QFile>

namespace {

QByteArray readResource(const char* name) {
    QFile f(Platform::ResourcePath(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void FX_Alg_Class::Constructor() {
    fx_alg_catehories = readResource("FXAlg_Categories.bin");
    fx_alg_param_count = readResource("FXAlg_ParamNum.bin");
    fx_alg_param_pOffset = readResource("FXAlg_ParOffset.bin");
}

QByteArray FX_Alg_Class::algCategory(int n) const {
    if (n < 0 || 4 * qsizetype(n) + 4 > fx_alg_catehories.size())
        return {};
    return fx_alg_catehories.mid(4 * qsizetype(n), 4).toUpper();
}

int FX_Alg_Class::algParCount(int n) const {
    if (n == 600)
        return 5;
    return n >= 0 && n < fx_alg_param_count.size() ? Bytes::at(fx_alg_param_count, n) : 0;
}

int FX_Alg_Class::algParOffset(int n) const {
    const qsizetype at = 2 * qsizetype(n) + 1;
    return n >= 0 && at < fx_alg_param_pOffset.size() ? Bytes::at(fx_alg_param_pOffset, at) : 0;
}
