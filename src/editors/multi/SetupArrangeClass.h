#pragma once

#include "model/ObjAlgClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class NQ1Class;

// A multi (or one program) together with every object it depends on: the
// zones' programs, their insert, aux 1 and aux 2 effect chains, the layers'
// own insert chains and algorithms. Each object is held as a copy with its
// old number, its new (destination) number and an enable flag; the rows of
// the dependency list are a view of these entries. Copies are independent of
// the store: renumbering them never touches it until a send, and the store
// takes an object only once the instrument has acknowledged it.
class SetupArrangeClass {
public:
    // The kind of an entry, and its tag as the list's rows and callers name it.
    enum class Kind { Program, Insert, Aux1, Aux2, LayerInsert, LayerAlg };
    static const char* TagOf(Kind kind);
    // The kind of a tag; false for "SETUP" and any other text.
    static bool KindOf(const QString& tag, Kind& kind);
    static bool IsChain(Kind kind) { return kind != Kind::Program && kind != Kind::LayerAlg; }

    // One row of the dependency list.
    struct Row {
        Kind kind = Kind::Program;
        int zone = 0;
        int layer = 0;
        QString label;  // "PROG_3", "INSRT", "Lr INS 2", ...
        QString name;   // the object's name ("      - " before a chain's)
        QString origin; // "ROM", "USER" or "!" (missing)
    };

    static constexpr int kZones = 16;
    static constexpr int kLayers = 32;
    static constexpr int kFirstUser = 4096;
    static constexpr int kLast = 8191;

    using ZoneIds = std::array<int64_t, kZones>;
    using LayerIds = std::array<std::array<int64_t, kLayers>, kZones>;
    using ZoneFlags = std::array<bool, kZones>;
    using LayerFlags = std::array<std::array<bool, kLayers>, kZones>;

    LayerIds IDL_Alg{}, IDL_Ins{}, IDL_FXMode{};
    ZoneIds IDP_Aux1{}, IDP_Aux2{}, IDP_Ins{}, IDP_PN{}, IDP_PNLAYS{};
    std::array<std::array<ObjAlgClass, kLayers>, kZones> Obj_Alg;
    std::array<ObjFXChainClass, kZones> ObjFXaux1, ObjFXaux2, ObjFXins;
    std::array<std::array<ObjFXChainClass, kLayers + 1>, kZones> ObjFXinsLR;
    std::array<ObjProgramClass, kZones> ObjPrg;
    ObjMultiClass ObjSet;
    QByteArray ArrData;
    int64_t SetNo = 0;
    LayerIds nIDL_Alg{}, nIDL_Ins{};
    ZoneIds nIDP_Aux1{}, nIDP_Aux2{}, nIDP_PN{}, nIDP_Ins{};
    LayerFlags okIDL_Alg{}, okIDL_Ins{};
    ZoneFlags okIDP_Aux1{}, okIDP_Aux2{}, okIDP_Ins{}, okIDP_PN{};
    bool WriteON = false;
    int64_t PrgId = 0;
    int mCHAN = 0;
    int64_t SetID = 0;

    // The factory chains and algorithms the origins are compared with; null:
    // the built-in factory store (filled on first use).
    const NQ1Class* Factory = nullptr;

    const std::vector<Row>& Rows() const { return m_rows; }
    int64_t OldOf(const Row& row) const { return const_cast<SetupArrangeClass*>(this)->oldRef(row.kind, row.zone, row.layer); }
    int64_t NewOf(const Row& row) const { return const_cast<SetupArrangeClass*>(this)->newRef(row.kind, row.zone, row.layer); }
    const StoredImage& ObjectOf(const Row& row) const {
        return const_cast<SetupArrangeClass*>(this)->objectOf(row.kind, row.zone, row.layer);
    }
    bool EnabledOf(const Row& row) const { return const_cast<SetupArrangeClass*>(this)->okRef(row.kind, row.zone, row.layer); }

    // ---- the model
    void Reset();
    // 138 program, 156 effect chain, 149 algorithm, 155 multi, 0 otherwise,
    // by the first four bytes of a row label.
    static int Det_Type(const QString& label);
    // Gives the multi a name of printable ASCII; false (nothing changed) for any other character.
    bool RenameSet(const QByteArray& name);
    bool RenamePrg(const QByteArray& name);

    // ---- collecting from a store
    // The multi's zones (at most 16) from the store: the multi's copy must be in ObjSet.
    void CollectSetup(const NQ1Class& store);
    void Ad__Zone(const NQ1Class& store, int z, int64_t number);
    void Ad_Program(int z);
    void Ad_ProgInsert(const NQ1Class& store, int z);
    void Ad_ProgAux1(const NQ1Class& store, int z);
    void Ad_ProgAux2(const NQ1Class& store, int z);
    void Ad_LayIns(const NQ1Class& store, int z);
    void Ad_LayAlg(const NQ1Class& store, int z);
    void Ad__ProgramEdit(const NQ1Class& store, int z);
    // The layer part of Ad__ProgramEdit with both collections above in one
    // pass: each layer's chain (whatever its FX mode) and algorithm in turn,
    // their rows labelled without the layer number. Nothing calls it yet.
    void Ad_ProgLayObj(const NQ1Class& store, int z);

    // ---- arrangement files
    // The file of the multi, its block under number; empty (with the missing
    // objects told) when an object is missing.
    QByteArray RenderSTP(int64_t number);
    QByteArray RenderPRG(int64_t number);
    // Fills the model from a multi arrangement file's text. A damaged file
    // (a cut or misnumbered record, a wrong length, a number outside
    // 1..8191, no multi) is refused: the reason is returned and the model is
    // left as it was. Empty on success.
    QString ImportSetup(const QByteArray& text);
    // Fills the model from a program arrangement file's text, its program at
    // zone index z (mCHAN) under its own number; refused as ImportSetup refuses.
    QString ImportProgram(const QByteArray& text, int z);
    // The number after the file's first multi tag, 0 without one.
    static int64_t FileSetupNumber(const QByteArray& text);

    // ---- destinations
    // True when the arrangement is complete; otherwise every missing object is told.
    bool VerifyMe();
    void ClearAllnewdest();
    void EditSelectAll(bool on);
    void ObjEnable(Kind kind, int zone, int layer, bool on);
    // True when another entry of the kind's number space claims n.
    bool CheckForObj(Kind kind, int64_t n, int zone, int layer) const;
    // Gives every entry of the kind's number space (programs; all chains;
    // algorithms) the next user number the store leaves empty.
    void AssignUnused(const NQ1Class& store, Kind space);
    // Numbers a run of entries from first on, starting at the entry (kind,
    // zone, layer); refused (nothing changed, the reason told) when a number
    // passes 8191, lies below 4096 or is claimed by an entry outside the run,
    // or when the user declines to replace stored objects.
    bool MakeItSequential(const NQ1Class& store, Kind kind, int zone, int layer, int64_t first);
    // Sets one entry's destination; refused with the reason told for a
    // number outside 4096..8191 or claimed by another entry; a number that
    // holds a stored object is taken only after asking. Returns whether the
    // destination changed.
    bool DestObj(const NQ1Class& store, Kind kind, int zone, int layer, int64_t number);
    void ApplyNewDest();

    // ---- sending
    struct SendReport {
        bool sent = false;      // a queue ran
        QString refusal;        // why nothing went out, empty when something did
        QStringList notWritten; // the objects the instrument did not acknowledge, or that were kept back
        QStringList written;
    };
    // Writes the multi to SetNo (4096..8191) and every enabled object to its
    // destination through the transmit queue, the multi first; tells the
    // user what was not written.
    SendReport SendSetupArr(bool onlyIfChanged);
    // Writes the program at mCHAN to SetNo (4096..8191) and every enabled
    // user object to its destination; refused and told as SendSetupArr.
    SendReport SendProgramArr(bool onlyIfChanged);
    // Plays the program at mCHAN in the edit buffer of channel; nothing is stored.
    bool SendProgramAudit(int channel);

private:
    int64_t& oldRef(Kind kind, int z, int l);
    int64_t& newRef(Kind kind, int z, int l);
    bool& okRef(Kind kind, int z, int l);
    StoredImage& objectOf(Kind kind, int z, int l);
    const NQ1Class* factory() const;
    bool factoryEqual(int type, int64_t n, const MemoryBlock& image) const;
    void addChainRow(Kind kind, int z, int l, const ObjFXChainClass& copy, int64_t n);
    void addAlgRow(int z, int l, const ObjAlgClass& copy, int64_t n);
    void collectChain(const NQ1Class* store, Kind kind, int z);
    void readLayers(int z);
    // Every entry that holds an object, zone by zone in the file's order.
    void forEachEntry(const std::function<void(Kind, int, int)>& fn) const;
    QByteArray zoneRecords(int z) const;
    int64_t destOf(Kind kind, int z, int l) const;
    QString importObjects(const QByteArray& text, int z, int64_t n);
    struct Queued {
        int type;
        int64_t id;
        MemoryBlock image;
        QString label;
    };
    void queueEntries(bool onlyIfChanged, bool programs, SendReport& report, std::vector<Queued>& queued);
    void runAndReport(SendReport& report, const std::vector<Queued>& queued);

    std::vector<Row> m_rows;
};
