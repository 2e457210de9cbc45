#pragma once

#include "model/InfoRecordReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class ObjProgramClass;
class VPTClass;

// The decoded control-map entries of one program with every count and
// version of its tables. It can also summarise a stored program on its own:
// its entries, and for each a short and a long description gathered from the
// program's info records and its three effect chains' info sections.
class PVP_Class {
public:
    static constexpr int kRows = 257;
    template <class T> using Rows = std::array<T, kRows>;

    Rows<int> vp_control_id{};
    Rows<QByteArray> vp_DescriptionLg{};
    Rows<int> vp_subsystem{};
    Rows<int> vp_midi_cc{};
    Rows<int> vp_value{};
    int MostCount = 0;
    int IDP_Ins = 0, IDP_Aux1 = 0, IDP_Aux2 = 0;
    int Item_Count_IP = 0;
    int Item_Count_VP = 0;
    std::shared_ptr<const ObjProgramClass> ObjP;
    Rows<QByteArray> vp_DescriptionSh{};
    int Version_IP = 0;
    int Version_VP = 0;
    int Version_FX_aux1 = 0, Version_FX_aux2 = 0, Version_FX_ins = 0;
    int Item_Count_FX_ins = 0, Item_Count_FX_aux1 = 0, Item_Count_FX_aux2 = 0;
    int Subsystem_ins = 0;

    // Fills the object from a stored program and works out every description;
    // a null program changes nothing. Entry and row counts are held to the rows.
    void Set_Program(const std::shared_ptr<const ObjProgramClass>& program);
    void Set_ProgramPN(std::shared_ptr<const ObjProgramClass> program) { Set_Program(program); }

    // The summary as list rows: number, control, short description, (empty),
    // subsystem name, MIDI controller, value.
    std::vector<QStringList> pvpDebug(const std::shared_ptr<const ObjProgramClass>& program);

    // "OK n" when every short description matches what table describes for
    // the same row (ignoring case and surrounding blanks), else "BAD  n row".
    QString Verdict(int number, const VPTClass& table) const;
    // The verdict against the current channel's table becomes the title of
    // the control-map walk window, which comes up.
    void Compare(int number) const;

    QByteArray VP_DestinationSh(int cc) const;
    QByteArray VP_DestinationLG(int cc) const;

    void Description_Infos();
    void Description_PRG(int row);
    void Description_FX(int chain, int row, int subsystem);

private:
    void addDescription(int row, const QByteArray& d);
    int rowsInUse() const;
    std::vector<InfoRecordReader::InfoRecord> chainRecords(int chain) const;
    void describeFrom(const std::vector<InfoRecordReader::InfoRecord>& records, int row, int subsystem);

    std::vector<InfoRecordReader::InfoRecord> m_infos; // the program's info records, read once
};
