#include "editors/CopyWindowParts.h"

#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace CopyWindowParts {

Button_Class* PushButton(QWidget* parent, const QString& caption, QRect at, int skin) {
    auto* b = new Button_Class(parent);
    b->FontSize = 11;
    b->RC = b->GC = b->BC = 35;
    b->SetCaption(caption);
    b->setGeometry(at);
    Global_Module::Set_But_RGB(*b, skin);
    b->resize(at.width(), 20);
    return b;
}

LayButtonClass* SourceButton(QWidget* parent, QRect at, int fondOffset) {
    auto* b = new LayButtonClass(parent);
    b->setGeometry(at);
    b->SetCaption(QStringLiteral("Layer"));
    b->FondOffset = fondOffset;
    b->NotCentered = true;
    b->FontSize = 11;
    b->TextColor = 0xFFFFFFFF;
    b->RC = 11;
    b->GC = 24;
    b->BC = 38;
    b->hide();
    return b;
}

int ShowStoredView(VtxGridControl& grid, Button_Class& viewButton, int view, const char* allHeading,
                   const std::function<std::optional<QByteArray>(int)>& nameOf) {
    struct View {
        const char* heading;
        const char* caption;
    };
    const View views[4] = {
        {"Found:", "Found"}, {"Sorted A...Z:", "A...Z"}, {allHeading, "All"}, {"User:", "User"}};
    view = std::clamp(view, 1, 4);
    const QString heading = QString::fromLatin1(views[view - 1].heading);
    if (view == 3) {
        grid.ChangeMode(0, {}, 8191, heading);
    } else {
        std::vector<std::pair<QByteArray, int>> found;
        for (int n = view == 4 ? 4096 : 1; n <= 8191; ++n)
            if (std::optional<QByteArray> name = nameOf(n))
                found.emplace_back(std::move(*name), n);
        if (view == 2)
            std::stable_sort(found.begin(), found.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<int> values;
        for (const auto& f : found)
            values.push_back(f.second);
        grid.ChangeMode(1, values, int(found.size()), heading);
    }
    viewButton.SetCaption(QString::fromLatin1(views[view - 1].caption));
    return view % 4 + 1;
}

void PaintBackground(QWidget& window) {
    QPainter p(&window);
    p.fillRect(window.rect(), QColor(0x44, 0x47, 0x4D));
}

} // namespace CopyWindowParts
