/*
 * Builds a table of a program's control map rows and gives each row a short and a long
 * description, found by matching control ids against the info records of the program and its three
 * effect chains. Set_Program loads the rows and has to run first; the lookups, the debug listing
 * and the comparison then read the same member arrays. Loops over described rows go through
 * rowsInUse, which keeps them within kRows.
 */
#include "params/PVP_Class.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "params/VPTClass.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"

#include <algorithm>

namespace {
constexpr int64_t kShortestChain = 200; // a chain image shorter than this holds no info section
}

int PVP_Class::rowsInUse() const {
    return std::clamp(MostCount, 0, kRows);
}

// A null program changes nothing, so the rows of the program set before it stay in place. ObjP
// shares ownership and keeps the program alive while it is set.
void PVP_Class::Set_Program(const std::shared_ptr<const ObjProgramClass>& program) {
    if (!program)
        return;
    ObjP = program;
    // The counts are held to what the data holds; every table is read once.
    m_infos = ObjP->VP_ip_Records();
    const std::vector<InfoRecordReader::ControlMapItem> items = ObjP->VP_vp_Items();
    Item_Count_IP = int(m_infos.size());
    Version_IP = ObjP->VP_Version_IP();
    Item_Count_VP = std::clamp(int(items.size()), 0, kRows);
    Version_VP = ObjP->VP_Version_VP();
    MostCount = std::clamp(std::max(Item_Count_IP, Item_Count_VP), 0, kRows);
    IDP_Ins = ObjP->PAR_GET_Common(84);
    IDP_Aux1 = ObjP->PAR_GET_Common(96);
    IDP_Aux2 = ObjP->PAR_GET_Common(108);
    // The rows have to be filled before Description_Infos runs, because descriptions are found
    // through vp_control_id and vp_subsystem.
    for (int i = 0; i < Item_Count_VP; ++i) {
        vp_subsystem[i] = items[size_t(i)].subsystem;
        vp_control_id[i] = items[size_t(i)].controlId;
        vp_value[i] = items[size_t(i)].value;
        vp_midi_cc[i] = items[size_t(i)].midiCc;
    }
    Description_Infos();
}

void PVP_Class::Description_Infos() {
    // Each chain's records are read once for all rows.
    const std::vector<InfoRecordReader::InfoRecord> ins = chainRecords(IDP_Ins);
    const std::vector<InfoRecordReader::InfoRecord> aux1 = chainRecords(IDP_Aux1);
    const std::vector<InfoRecordReader::InfoRecord> aux2 = chainRecords(IDP_Aux2);
    // Both texts are cleared first because addDescription appends. The call order sets the order
    // of names in the long text, and a chain's name can replace the program's in the short one.
    for (int i = 0; i < rowsInUse(); ++i) {
        vp_DescriptionLg[i].clear();
        vp_DescriptionSh[i].clear();
        Description_PRG(i);
        describeFrom(ins, i, 4);
        describeFrom(aux1, i, 2);
        describeFrom(aux2, i, 3);
    }
}

void PVP_Class::addDescription(int row, const QByteArray& d) {
    QByteArray& lg = vp_DescriptionLg[row];
    lg = lg.isEmpty() ? d : lg + " + " + d;
}

// The search does not stop at the first match. Two records "Cutoff" and "Depth" for one control
// give the short text "Depth" and the long text "Cutoff + Depth".
void PVP_Class::Description_PRG(int row) {
    if (!ObjP || row < 0 || row >= kRows)
        return;
    for (const InfoRecordReader::InfoRecord& r : m_infos)
        if (r.control == vp_control_id[row]) {
            vp_DescriptionSh[row] = r.name;
            addDescription(row, r.name);
        }
}

// Returns an empty list when there is nothing to read: a chain number below 1 or past the end, an
// empty slot, a short image or no info offset. OFF_INFO is read after Set_Par_Obj, which is called
// on the shared chain object itself and not on a copy.
std::vector<InfoRecordReader::InfoRecord> PVP_Class::chainRecords(int chain) const {
    if (chain < 1 || !Declaration_Module::NQ1OBJ)
        return {};
    auto& chains = Declaration_Module::NQ1OBJ->FXXChain;
    if (size_t(chain) >= chains.size() || !chains[size_t(chain)])
        return {};
    ObjFXChainClass& c = *chains[size_t(chain)];
    if (c.DATA.size() < kShortestChain)
        return {};
    // The chain's own records: the insert table's count and version of this
    // object belong to the decoded insert block and are left alone.
    c.Set_Par_Obj();
    if (c.OFF_INFO <= 0)
        return {};
    return InfoRecordReader::Infos(c.DATA, c.OFF_INFO, "effect chain info pages");
}

// The long text takes matches from any chain, the short one from the row's own subsystem. For a
// row of subsystem 2, an insert match "Mix" and an AUX 1 match "Depth" give "Mix + Depth" and
// "Depth".
void PVP_Class::describeFrom(const std::vector<InfoRecordReader::InfoRecord>& records, int row,
                             int subsystem) {
    if (row < 0 || row >= kRows)
        return;
    for (const InfoRecordReader::InfoRecord& r : records)
        if (r.control == vp_control_id[row]) {
            if (vp_subsystem[row] == subsystem)
                vp_DescriptionSh[row] = r.name;
            addDescription(row, r.name);
        }
}

// Clears nothing, so a second call for the same chain and row adds the names to the long text
// again.
void PVP_Class::Description_FX(int chain, int row, int subsystem) {
    describeFrom(chainRecords(chain), row, subsystem);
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

// Stops at the first row that differs, and counts it from 0, while pvpDebug numbers rows from 1.
// Case and outer spaces are ignored, and with no rows in use the result is OK.
QString PVP_Class::Verdict(int number, const VPTClass& table) const {
    for (int i = 0; i < rowsInUse(); ++i) {
        const QString a = QString::fromLatin1(table.Description_Info(i)).trimmed();
        const QString b = QString::fromLatin1(vp_DescriptionSh[i]).trimmed();
        if (a.compare(b, Qt::CaseInsensitive) != 0)
            return QStringLiteral("BAD  %1 %2").arg(number).arg(i);
    }
    return QStringLiteral("OK %1").arg(number);
}

void PVP_Class::Compare(int number) const {
    const int channel = std::clamp(Declaration_Module::CUR_CHANNEL, 0, 15);
    Commands::Run(Commands::Names::DebugLiveVPTitle, Verdict(number, VP_Module::INFOVP[size_t(channel)]));
}

// The first row with this controller wins. An empty result can mean either no such row or a row
// without a description.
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
