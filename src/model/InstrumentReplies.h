#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>

// The hub's channel for the instrument's status replies: the dispatcher
// announces every one before anything acts on it, so a wait takes its
// acknowledgement or refusal here instead of through a window's hook.
class InstrumentReplies : public QObject {
    Q_OBJECT
public:
    static InstrumentReplies& instance();

    // The fields of the message answered and the status (0 acknowledged,
    // else the reason it was refused).
    struct StatusReply {
        int area = 0;
        int64_t number = 0;
        int slot = 0;
        int part = 0;
        int index = 0;
        int status = 0;
    };
    // An effect catalogue reply (area 12): its number, part (information,
    // parameter, preset name), parameter and the message as the dispatcher
    // holds it (four bytes, then the message from its area byte on).
    struct CatalogueReply {
        int number = 0;
        int part = 0;
        int param = 0;
        QByteArray text;
    };

signals:
    void statusReplied(const InstrumentReplies::StatusReply& reply);
    void catalogueReplied(const InstrumentReplies::CatalogueReply& reply);
    // A channel's program-common part was taken and its information part
    // asked for: the mixer's run over the channels goes on from here.
    void programCommonTaken(int channel);

private:
    InstrumentReplies() = default;
};
