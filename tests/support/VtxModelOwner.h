#pragma once

#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// A domain owner that behaves like a module over a tiny model: a reported
// value is stored and read back at the next paint; every report is logged.
class VtxModelOwner : public VtxOwner {
public:
    std::map<int64_t, int64_t> values;      // by the read-back index
    std::map<int64_t, VtxLimits> limits;    // dynamic ranges by xIndex
    QStringList log;                        // "changed x=v", "menu x", "shown x=v", ...
    std::vector<int64_t> sent;              // values reported, in order

    void ValueChanged(const VtxCall& c, int64_t value, bool send) override {
        values[c.xIndex] = value;
        sent.push_back(value);
        log << QStringLiteral("changed %1=%2%3").arg(c.xIndex).arg(value).arg(send ? "" : " held");
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        log << QStringLiteral("menu %1 @%2,%3").arg(c.xIndex).arg(dx).arg(dy);
    }
    void MouseUp(const VtxCall& c, int64_t value) override {
        log << QStringLiteral("up %1=%2").arg(c.xIndex).arg(value);
    }
    void RightClick(const VtxCall& c) override { log << QStringLiteral("right %1").arg(c.xIndex); }
    std::optional<int64_t> ReadValue(const VtxCall& c) override {
        const auto it = values.find(c.xIndex);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<VtxLimits> CurrentLimits(const VtxCall& c) override {
        const auto it = limits.find(c.xIndex);
        return it == limits.end() ? std::nullopt : std::optional(it->second);
    }
    void ValueShown(const VtxCall& c, int64_t value) override {
        log << QStringLiteral("shown %1=%2").arg(c.xIndex).arg(value);
    }
};

// Registers one owner for several keys for one scope.
class ScopedOwners {
public:
    ScopedOwners(VtxOwner* owner, std::initializer_list<VtxOwners::Key> keys) {
        for (VtxOwners::Key k : keys)
            m_scopes.push_back(std::make_unique<VtxOwners::ScopedOwner>(k, owner));
    }

private:
    std::vector<std::unique_ptr<VtxOwners::ScopedOwner>> m_scopes;
};

// Value entry pop-up stand-in: records the widths it was asked for.
class RecordingValueEntry : public VtxValueEntry {
public:
    std::vector<int> widths;
    void Show(VtXVirPRGCont&, int64_t, int64_t, int64_t, int, int, int width, bool) override {
        widths.push_back(width);
    }
};
