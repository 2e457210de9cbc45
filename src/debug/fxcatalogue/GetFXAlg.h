#pragma once

#include "debug/fxcatalogue/CatalogueTables.h"
#include "model/InstrumentOperation.h"
#include "windows/frame/EditorWindow.h"

#include <QByteArray>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class OperationLine;

// "Get Algs": collects the effect algorithm catalogue from the instrument
// (every algorithm's information and parameters, every effect preset's name)
// and writes the catalogue files the effect editors read at start-up. Each
// request button starts a walk, one instrument operation: every reply that
// answers the walk's request is stored and asks for the next item, up to
// number 1500. A walk that hears nothing for the operation's time-out stops
// and says which item did not come; "Stop" cancels them all. A part is
// saved only once its walk has taken every number since its start from 1:
// the catalogue reader cannot tell a slot never asked for from an empty one.
class GetFXAlg : public EditorWindow<GetFXAlg> {
public:
    enum Part { Info = 0, Parameter = 1, PresetName = 2 };

    static GetFXAlg& instance();
    static bool exists();
    // The last number a walk asks for.
    static inline int WalkEnd = CatalogueTables::kLastNumber;

    // A reply of area 12 as the receive dispatcher announces it: four zero
    // bytes, then the message from its area byte on.
    void MidiExclRec(const QByteArray& message);

    // Starts the walk of a part from number (and parameter) on.
    void StartWalk(Part part, int number, int param = 0);
    void StopWalks();
    bool Walking(Part part) const;
    bool AnyWalking() const;
    // Every number up to WalkEnd taken since the part's walk last started from 1.
    bool Whole(Part part) const;

    // The parameter report of catalogue algorithm 1.
    static QString ParameterReport();
    void BevelButton11_Action();

    // The writers: "Save Alg Info" (parameter counts, categories, names,
    // offsets), "Save Alg Par" (the parameter records), "Save Alg Presets".
    // False when a file could not be written (the previous one stays).
    bool SaveAlgInfo();
    bool SaveAlgPar();
    bool SavePresetNames();
    // One catalogue file each.
    bool Save_FXAlgParamNum();
    bool Save_FXAlgCategories();
    bool Save_FXAlgNames();
    bool Save_FXAlgOffsets();
    bool Save_FXAlgPar() { return SaveAlgPar(); }
    bool Save_FXPreset_Names() { return SavePresetNames(); }
    // The parameter records again (no control calls it yet).
    bool SaveFXAlgPar() { return SaveAlgPar(); }
    // Tells the user to receive the effect presets first, then writes the
    // algorithm names as "FXAlgPreset_Names.bin" (no control calls it yet).
    bool Save_AlgPresetNames();
    // The developer's list of the algorithms collected, "FXAlg_Names.dat".
    bool SaveFXAlgName();

    const CatalogueTables& Tables() const { return *m_tables; }
    int ProgNo = 0;
    int BankNo = 0;
    int Seg = 0;

    QLineEdit* Text1 = nullptr;
    std::array<QListWidget*, 3> List{}; // List1..List3: information, parameters, preset names
    QPlainTextEdit* EditField1 = nullptr;
    QPushButton* BevelButton1 = nullptr;  // Get Alg Info
    QPushButton* BevelButton2 = nullptr;  // Get Alg Param
    QPushButton* BevelButton3 = nullptr;  // Get Preset Name
    QPushButton* BevelButton11 = nullptr; // Untitled: the parameter report
    QPushButton* StopButton = nullptr;
    QPushButton* BevelButton10 = nullptr; // Save Alg Info
    QPushButton* BevelButton5 = nullptr;  // Save Alg Par
    QPushButton* BevelButton9 = nullptr;  // Save Alg Presets
    QPushButton* Command2 = nullptr;      // SaveFXAlgNAme: the developer's list
    QLineEdit* statA = nullptr;
    QLabel* StatB = nullptr;
    QPlainTextEdit* statC = nullptr;

protected:
    void keyPressEvent(QKeyEvent*) override;

protected:
    // A walk the instrument's absence cut, or one under way, goes on from
    // the item it waits for.
    void onInstrumentReturned() override;

private:
    GetFXAlg();
    ~GetFXAlg() override;

    struct Walk {
        int number = 0; // the item asked for
        int param = 0;
        // Where the walk goes once the reply it waits for has been taken.
        int nextNumber = 0;
        int nextParam = 0;
        OperationLine* line = nullptr;
        bool cut = false;        // stopped for want of an answer
        std::vector<bool> taken; // by number: its reply taken and the walk gone past it
    };
    InstrumentOperation::Step ask(Part part);
    bool walkOn(Part part);
    void goOn(Part part, int number, int param);
    void ended(Part part, const InstrumentOperation::Result& result);
    void listClicked(Part part, int row);
    // False, with a word naming the walk, when the part's walk is not whole.
    bool refusesPart(Part part);
    bool save(const std::vector<std::pair<QString, QByteArray>>& files);
    // The window's word on the status line, cut in its middle where the line
    // cannot hold it; `whole`, or the word when it was cut, goes whole into
    // the log below.
    void say(const QString& word, const QString& whole = {});

    std::unique_ptr<CatalogueTables> m_tables;
    std::array<Walk, 3> m_walks{};
    // A walk's end is said: replies that come after it leave the word.
    bool m_endSaid = false;
};
