#pragma once

#include "params/PVP_Class.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class NQ1ProgClass;
class NQ1Class;
class ObjProgramClass;

// One program's control-map table (controls to values and MIDI controllers)
// with its info table and the effect-info tables of its insert, aux 1 and
// aux 2 chains: the byte blocks as last decoded, the decoded arrays, and the
// description object that holds the entries, counts and versions.
//
// Blocks are checked against their own length: a count that asks for more
// entries or records than the block holds decodes only those that are whole
// (with a log line), never more than the page and the encoders can carry.
class VPTClass {
public:
    static constexpr int kRows = PVP_Class::kRows;
    // The program-common page has rows for entries 0 to 100 (controls 200 to 300).
    static constexpr int kMaxEntries = 101;
    static constexpr int kFirstRow = 200;
    static constexpr int kNone = 999; // a pop-up menu dismissed or its title chosen
    template <class T> using Rows = std::array<T, kRows>;

    // Which description table a record lies in.
    enum class Table { Info, FxIns, FxAux1, FxAux2 };
    struct Found {
        Table table;
        int row;
    };

    // A pop-up menu as built: a title item, separators ("-"), groups and items.
    struct MenuEntry {
        QString text;
        std::optional<int> value;
        std::vector<MenuEntry> children;
    };

    MemoryBlock Data_IP;
    Rows<int> ip_Cnt_No{};
    Rows<int> ip_Cnt_Val{};
    Rows<QByteArray> ip_String{};
    std::optional<MemoryBlock> Data_VP;
    std::optional<MemoryBlock> Data_FX_INS;
    Rows<int> fx_ins_Cnt_No{};
    Rows<int> fx_aux1_Cnt_Val{};
    Rows<QByteArray> fx_aux2_String{};
    std::optional<MemoryBlock> Data_FX_AUX1;
    std::optional<MemoryBlock> Data_FX_AUX2;
    Rows<int> fx_aux1_Cnt_No{};
    Rows<int> fx_aux2_Cnt_No{};
    Rows<int> fx_aux2_Cnt_Val{};
    Rows<int> fx_ins_Cnt_Val{};
    Rows<QByteArray> fx_ins_String{};
    Rows<QByteArray> fx_aux1_String{};
    std::array<int, 101> RQ8_Control{};
    PVP_Class PVP;

    // --- control-map block
    void Decode_VP(const MemoryBlock& block);
    MemoryBlock Collect_VP();
    void Set_Table(const MemoryBlock&) {}

    // --- info and effect-info blocks
    void Decode_IP(const MemoryBlock& block);
    void Decode_FX_INS(const MemoryBlock& block);
    void Decode_FX_AUX1(const MemoryBlock& block);
    void Decode_FX_AUX2(const MemoryBlock& block);
    MemoryBlock Collect_IP();
    bool OK_IP() const { return !Data_IP.isEmpty(); }
    bool ItemExists_IP(int i) const { return i >= 0 && i < PVP.Item_Count_IP; }
    bool NotAlreadyExist_Cntr_IP(int n) const;
    // False (nothing added) for an empty name, a control already named or a full table.
    bool Add_Parameter(const QByteArray& name, int n);
    QString Get_ip_Cnt_Val(int i) const;
    static QByteArray FilterOut(const QByteArray& text);

    // --- entry texts and live sending
    // Sends the edit of entry x - 200 (field 1 its value, 2 its MIDI
    // controller) through the edit path, which may hold it back (sending
    // suppressed) or note it as kept while the instrument is away; false,
    // nothing sent, for an index outside the table or another field.
    bool Send_NRPN_VPT(int channel, int x, int64_t value, int field) const;
    // Field 1 only: value v of entry x - 200 as a MIDI control change on the
    // entry's controller; nothing without a controller (0, above 127) or for
    // a value outside 0..127.
    void Send_VP_CC(int channel, int x, int64_t value, int field) const;
    QString Get_vpValue(int i) const;
    QString Get_SubSystem(int i) const;

    // --- pop-up menus: built anew, shown at a screen point, 999 when dismissed
    MenuEntry Menu_MidiCC_VP() const;
    MenuEntry Menu_ControlID_VP() const;
    static MenuEntry Menu_Add_Parameter_Type();
    int Pop_MidiCC_VP(int x, int y) const;
    int Pop_ControlID_VP(int x, int y) const;
    int Pop_Add_Parameter(int x, int y) const { return Pop_ControlID_VP(x, y); }
    int Pop_Add_Parameter_Type(int x, int y) const;
    bool NotAlreadyExist_MidiC_VP(int n) const;
    bool NotAlreadyExist_CntrID_VP(int n) const;
    // Shows a built menu and returns the chosen item's value; 999 when
    // dismissed or when the chosen item carries no value.
    static int RunMenu(const MenuEntry& root, QPoint at);

    // --- descriptions
    std::optional<Found> Description_Source(int row) const;
    QByteArray Description_Info(int row) const;
    int Description_Row_Info(int row) const;
    QString Description_CntAssign(int row) const;
    QByteArray Control_Description(int control) const;
    int Parameter_Value(int row) const;
    QString Description_Value(int row) const;
    QString VP_Param_Caption(int) const { return {}; }
    // Renames the info record that describes the entry; false, nothing
    // changed, when the entry's description does not come from the info table.
    bool Rename_Info(int row, const QByteArray& name);

    // --- organ control map
    void Set_RQ8_Map();
    // The entry that carries organ parameter `parameter`: none when no entry
    // of the table has its control number (its row is then only a default).
    std::optional<int> RQ8_Entry(int parameter) const;

    // --- effect-info tables from the program's chains in the store
    void Get_Program_FX_Prg(const NQ1ProgClass& program, NQ1Class& store);
    void Get_Program_FX_ob(int, const ObjProgramClass& program, NQ1Class& store);

    // Names shared with the control-map editor's grid.
    static QString SubsystemName(int subsystem);
    static QString ControlName(int control);

private:
    // The name of entry i's own control number.
    QString Description_CntInput(int i) const;

    struct InfoTable {
        Rows<int>& no;
        Rows<int>& val;
        Rows<QByteArray>& text;
        int& count;
    };
    InfoTable table(Table t);
    const Rows<int>& numbers(Table t) const;
    const Rows<int>& values(Table t) const;
    const Rows<QByteArray>& texts(Table t) const;
    int count(Table t) const;
    void decodeInfo(const MemoryBlock& block, Table t, bool filter);
    void getProgramFx(int ins, int aux1, int aux2, NQ1Class& store);
    MenuEntry numberMenu(const QString& title, const QString& prefix, bool midiCc) const;
    bool entryExists(int i) const { return i >= 0 && i < PVP.Item_Count_VP; }
};
