#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// A mixer channel's program button: the program number over the program's
// name cut into two short lines. A click on the body raises showPRBanks, a
// click on the edit corner at the top right raises showEdit.
class ChanButClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 44;

    explicit ChanButClass(QWidget* parent = nullptr);
    ~ChanButClass() override;

    QString xCaptionT;
    QString TextFont;
    int64_t FontSize = 0;
    QRgb ForeColor = 0xFF000000;
    bool Bold = false;
    int64_t Justif = 0;
    int64_t ChanNo = 0;
    bool DownAOn = false;
    QString xNum;
    QString xCaptionB;
    QString nCaption;
    bool DownBOn = false;

    // The caption argument has no effect; the lines come from SetCaptions.
    void InitializeMe(const QString& caption, const QString& font, int64_t size, QRgb colour, bool bold,
                      int64_t justification);
    void SetCaptions(int64_t number, const QString& name);
    // Cuts name into xCaptionT and xCaptionB, measured in the button's font.
    void FilterText(const QString& name);
    void reDraw(bool erase);
    void PaintMe(Graphics& g);
    // The width of text in the button's font, truncated to whole pixels.
    int TextWidth(const QString& text) const;

signals:
    void showPRBanks();
    void showEdit();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    QFont font() const;
    std::unique_ptr<Picture> m_buf;
};
