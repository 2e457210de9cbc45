/*
 * Looks up an effect algorithm's category, parameter count and parameter offset in byte tables
 * that Constructor() has to load first. An index outside a table gives an empty or zero result.
 */
#include "editors/effects/FX_Alg_Class.h"

#include "files/Resource_Data_Module.h"
#include "platform/Bytes.h"

void FX_Alg_Class::Constructor() {
    fx_alg_catehories = Resource_Data_Module::FXAlg_Categories();
    fx_alg_param_count = Resource_Data_Module::FXAlg_ParamNum();
    fx_alg_param_pOffset = Resource_Data_Module::FXAlg_ParOffset();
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
    // Only the second byte of each two-byte entry is used: algorithm 3 reads byte 7.
    const qsizetype at = 2 * qsizetype(n) + 1;
    return n >= 0 && at < fx_alg_param_pOffset.size() ? Bytes::at(fx_alg_param_pOffset, at) : 0;
}
