#pragma once

#include <QByteArray>

#include <cstdint>

// One program as one self-contained text: its name in 20 bytes, its main
// category in one byte, then its tagged program record. Every change parses
// the text into a fresh edit program, changes that and writes the whole text
// again, so the name and category bytes always follow the program.
class Patch_Obj {
public:
    QByteArray Data;

    QByteArray Name() const;
    int Cat() const;
    // The record holds a program's common section.
    bool Exist() const;
    QByteArray GetPage() const;
    QByteArray GetVirTable() const;

    void Rename(const QByteArray& name);
    void SetCat(int category);
    void SetPage(const QByteArray& pages);
    void SetVirTable(const QByteArray& table);

    // Plays the record's program in the edit buffer of channel; false for an empty record.
    bool LibSend_Edit_Patch(int channel) const;
    // Writes it to stored object bank * 128 + program + 1 on the instrument;
    // factory numbers are refused with the message of the library.
    bool LibSend_Write_Patch(int bank, int program) const;
};
