#include "params/PVP_Class.h"

#include "app/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "params/VPTClass.h"

#include <algorithm>

namespace {
constexpr int64_t kShortestChain = 200; // a chain image shorter than this holds no info section
}

int PVP_Class::rowsInUse() const {
    return std::clamp(MostCount, 0, kRows);
}

void PVP_Class::Set_Program(const std::shared_ptr<const ObjProgramClass>& program) {
    if (!program)
        return;
    ObjP = program;
    MostCount = std::clamp(ObjP->VP_MostCount(), 0, kRows);
    Item_Count_IP = ObjP->VP_Item_Count_IP();
    Version_IP = ObjP->VP_Version_IP();
    Item_Count_VP = std::clamp(ObjP->VP_Item_Count_VP(), 0, kRows);
    Version_VP = ObjP->VP_Version_VP();
    IDP_Ins = ObjP->PAR_GET_Common(84);
    IDP_Aux1 = ObjP->PAR_GET_Common(96);
    IDP_Aux2 = ObjP->PAR_GET_Common(108);
    for (int i = 0; i < Item_Count_VP; ++i) {
        vp_subsystem[i] = ObjP->VP_vp_subsystem(i);
        vp_control_id[i] = ObjP->VP_vp_control_id(i);
        vp_value[i] = ObjP->VP_vp_value(i);
        vp_midi_cc[i] = ObjP->VP_vp_midi_cc(i);
    }
    Description_Infos();
}

void PVP_Class::Description_Infos() {
    for (int i = 0; i < rowsInUse(); ++i) {
        vp_DescriptionLg[i].clear();
        vp_DescriptionSh[i].clear();
        Description_PRG(i);
        Description_FX(IDP_Ins, i, 4);
        Description_FX(IDP_Aux1, i, 2);
        Description_FX(IDP_Aux2, i, 3);
    }
}

void PVP_Class::addDescription(int row, const QByteArray& d) {
    QByteArray& lg = vp_DescriptionLg[row];
    lg = lg.isEmpty() ? d : lg + " + " + d;
}

void PVP_Class::Description_PRG(int row) {
    if (!ObjP || row < 0 || row >= kRows)
        return;
    for (int k = 0; k < Item_Count_IP; ++k)
        if (ObjP->VP_ip_Cnt_No(k) == vp_control_id[row]) {
            const QByteArray d = ObjP->VP_ip_String(k);
            vp_DescriptionSh[row] = d;
            addDescription(row, d);
        }
}

void PVP_Class::Description_FX(int chain, int row, int subsystem) {
    if (chain < 1 || row < 0 || row >= kRows || !Declaration_Module::NQ1OBJ)
        return;
    auto& chains = Declaration_Module::NQ1OBJ->FXXChain;
    if (size_t(chain) >= chains.size() || !chains[size_t(chain)])
        return;
    ObjFXChainClass& c = *chains[size_t(chain)];
    if (c.DATA.size() < kShortestChain)
        return;
    // The chain's own count: the insert table's count and version of this
    // object belong to the decoded insert block and are left alone.
    const int records = c.VP_Item_Count_FX();
    for (int k = 0; k < records; ++k)
        if (c.VP_fx_Cnt_No(k) == vp_control_id[row]) {
            const QByteArray d = c.VP_fx_String(k);
            if (vp_subsystem[row] == subsystem)
                vp_DescriptionSh[row] = d;
            addDescription(row, d);
        }
}

std::vector<QStringList> PVP_Class::pvpDebug(const std::shared_ptr<const ObjProgramClass>& program) {
    Set_Program(program);
    std::vector<QStringList> rows;
    for (int i = 0; i < rowsInUse(); ++i)
        rows.push_back({QString::number(i + 1), QString::number(vp_control_id[i]),
                        QString::fromLatin1(vp_DescriptionSh[i]), QString(),
                        VPTClass::SubsystemName(vp_subsystem[i]), QString::number(vp_midi_cc[i]),
                        QString::number(vp_value[i])});
    return rows;
}

QString PVP_Class::Compare(int number, const VPTClass& table) const {
    for (int i = 0; i < rowsInUse(); ++i) {
        const QString a = QString::fromLatin1(table.Description_Info(i)).trimmed();
        const QString b = QString::fromLatin1(vp_DescriptionSh[i]).trimmed();
        if (a.compare(b, Qt::CaseInsensitive) != 0)
            return QStringLiteral("BAD  %1 %2").arg(number).arg(i);
    }
    return QStringLiteral("OK %1").arg(number);
}

QByteArray PVP_Class::VP_DestinationSh(int cc) const {
    for (int i = 0; i < rowsInUse(); ++i)
        if (vp_midi_cc[i] == cc)
            return vp_DescriptionSh[i];
    return {};
}

QByteArray PVP_Class::VP_DestinationLG(int cc) const {
    for (int i = 0; i < rowsInUse(); ++i)
        if (vp_midi_cc[i] == cc)
            return vp_DescriptionLg[i];
    return {};
}
