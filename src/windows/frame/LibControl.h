#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class Button_Class;
class NQ1Class;
class QLabel;
class VtxGridControl;

// The object browser panel that the choosers lay over themselves (their
// "MANAGER" button): on the left a bank file loaded into the panel's own
// store ("Buffer Bank"), on the right the same kind in the program's store,
// the instrument's bank; each grid cycles through a found, a sorted and an
// all-numbers view. The write button between them writes the chosen file
// object to the instrument under the chosen bank number, only into user
// slots and after asking when one is stored there; the kind's working copy
// is saved afterwards. The hint line says what a click would write.
class LibControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 465;

    explicit LibControl(QWidget* parent = nullptr);
    ~LibControl() override;

    // The panel of a chooser: shown (placed over the whole host, the host
    // widened to the panel's width when narrower, set up for type, painted in
    // the background a LibHost host gives) or hidden.
    // Binds the command that does it for the choosers while owner lives
    // (null: for the run).
    static void ShowIn(QWidget* host, int type, bool show);
    static bool ShownIn(const QWidget* host);
    static LibControl* Of(const QWidget* host);
    static void StartUp(QObject* owner = nullptr);

    std::shared_ptr<NQ1Class> LIBOBJ;
    int TypeObj = 0;
    bool Loaded = false;
    int GridMode_BN = 0; // the view the next press shows: 1 found, 2 sorted, 3 all
    int GridMode_LB = 0;
    int TypeOfFile = 0;
    QString TypeName;
    int64_t Cur_obj_Bn = 0;
    int64_t Cur_obj_Lb = 0;
    QRgb MeColor = 0xFF000000;

    // Sets the panel up for a type on the first call only; both grids start in the found view.
    void InitializeLib(int type);
    // Reads a bank file of the panel's kind into the buffer (adding to what
    // it holds); true when one was read, and the file grid then shows it found.
    bool LoadTo_Library(bool showDialog, const QString& path);
    void GridShow_Type_BN(int mode);
    void GridShow_Type_LB(int mode);
    QString GetCaption_BN(int64_t id, int column) const;
    QString GetCaption_LB(int64_t id, int column) const;
    void ResizeMe();
    // Writes object a of store to number b of the instrument; false when nothing was written.
    bool Send_Obj(NQ1Class& store, int64_t a, int64_t b);

    // What the write button would do, as the hint line says it.
    QString WriteHint() const;
    void ButWriteTo_MouseEnter();
    void ButWriteTo_MouseExit();
    void ButWriteTo_Click();
    void ButEDIT_Click();
    void ButMIDI_Click();
    void ButSAVE_Click();
    void ButLoad_Click();

    VtxGridControl* BnGrid() const { return m_bnGrid; }
    VtxGridControl* ObGrid() const { return m_obGrid; }
    Button_Class* ButFB() const { return m_butFB; }
    Button_Class* ButFL() const { return m_butFL; }
    Button_Class* ButLoad() const { return m_butLoad; }
    Button_Class* ButSAVE() const { return m_butSave; }
    Button_Class* ButEDIT() const { return m_butEdit; }
    Button_Class* ButMIDI() const { return m_butMidi; }
    Button_Class* ButWriteTo() const { return m_butWrite; }
    QLabel* Stat() const { return m_stat; }
    QLabel* oLab() const { return m_oLab; }
    QLabel* bLab() const { return m_bLab; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followStore();
    void gridShow(VtxGridControl& grid, Button_Class& button, int& mode, const NQ1Class* store, int view,
                  const char* sortedCaption);
    QString captionIn(const NQ1Class* store, int64_t id, int column) const;

    VtxGridControl* m_obGrid;
    VtxGridControl* m_bnGrid;
    Button_Class* m_butLoad;
    Button_Class* m_butSave;
    Button_Class* m_butEdit;
    Button_Class* m_butMidi;
    Button_Class* m_butFB;
    Button_Class* m_butFL;
    Button_Class* m_butWrite;
    QLabel* m_stat;
    QLabel* m_oLab;
    QLabel* m_bLab;
    bool m_repaintQueued = false;
};
