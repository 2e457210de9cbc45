// The template designer's file: loaded onto the canvas as Load reads it (a
// damaged file is refused with its reason); a loaded template saved and
// loaded again gives the same file.
#include "FuzzSupport.h"

#include "debug/template_designer/TKitCon.h"
#include "params/GEN_StrLayer_Module.h"

#include <cstddef>
#include <cstdint>

namespace {

TKitCon* canvas = nullptr;

QByteArray loadedAndCollected(const QByteArray& text) {
    Fuzz::Write(canvas->xFileName, text);
    if (!canvas->Kit_Load())
        return {};
    return canvas->Kit_CollectAll();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    GEN_StrLayer_Module::LoadVLYRLabels();
    canvas = new TKitCon;
    canvas->xFileName = Fuzz::Scratch(QStringLiteral("template.tkt"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray first = loadedAndCollected(Fuzz::Bytes(data, size));
    if (first.isEmpty())
        return 0;
    const QByteArray second = loadedAndCollected(first);
    if (first != second)
        Fuzz::Broken("a template file", first, second);
    return 0;
}
