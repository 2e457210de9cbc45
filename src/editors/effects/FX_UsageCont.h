#pragma once

#include <QWidget>

#include <cstdint>

class Button_Class;
class PBarClass;
class QLabel;
class QTextEdit;

// The usage pane of the chain chooser: every stored program that uses a
// chain (insert, aux 1, aux 2 or a layer's insert), one line each, with
// Refresh and Close. The lines follow every change of the store while shown.
class FX_UsageCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 470;

    explicit FX_UsageCont(QWidget* parent = nullptr);

    // Lists the programs that use chain; nothing while hidden.
    void DisplayUsage(int64_t chain);

    QTextEdit& EditF() const { return *m_text; }
    Button_Class& RefreshB() const { return *m_refresh; }
    Button_Class& ButClose() const { return *m_close; }
    PBarClass& pbAR() const { return *m_bar; }

signals:
    void HideMe();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTextEdit* m_text = nullptr;
    Button_Class* m_refresh = nullptr;
    Button_Class* m_close = nullptr;
    PBarClass* m_bar = nullptr;
    int64_t m_chain = 0;
};
