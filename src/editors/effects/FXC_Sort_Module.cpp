/*
 * Files the ids of the stored effect chains under kinds of effect, so that a question about a kind
 * does not scan the store. The work is done by build, which walks the store, turns the category
 * code of each box into kinds through KindsOf and the kCodes table, and fills s_lists.
 * Get_FXBoxType runs it only when s_built is false. Invalidate merely clears that flag, and
 * StartUp ties it to the notice of a changed chain, so a run of changes costs one rebuild at the
 * next question.
 */
#include "editors/effects/FXC_Sort_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjFXChainClass.h"

#include <algorithm>
#include <map>

namespace FXC_Sort_Module {

namespace {

// A code names at most two kinds. Entries left out of the initialiser are null, and KindsOf skips
// them; a code with none is known but files its chain nowhere.
struct Code {
    const char* code;
    const char* kinds[2];
};

// clang-format off
constexpr Code kCodes[] = {
    {"Rvrb", {"Reverb"}}, {"CRvb", {"Chorus", "Reverb"}}, {"CDRv", {"Chorus", "Reverb"}}, {"GRvb", {"Reverb"}},
    {"Dly", {"Delay"}}, {"DlyR", {"Reverb", "Delay"}}, {"Chor", {"Chorus"}}, {"Flng", {"Flanger"}},
    {"FDly", {"Delay"}}, {"Phsr", {"Phaser"}}, {"Cmpr", {"Compressor"}}, {"Dist", {"Distortion"}},
    {"Trem", {"Tremolo"}}, {"Pan", {"Panner"}}, {"RQ8a", {"Organ"}}, {"RQ8b", {"Organ"}}, {"EQ  ", {"EQ"}},
    {"Enhc", {"Enhancer"}}, {"Filt", {"Filter"}}, {"Stim", {}}, {"RMod", {"Reverb"}}, {"Freq", {"Pitcher"}},
    {"PLFO", {"Phaser"}}, {"GLvb", {"Guitar"}}, {"Lvrb", {"Reverb"}}, {"Ster", {"Panner"}},
    {"CDly", {"Chorus", "Delay"}}, {"PchC", {"Pitcher", "Chorus"}}, {"CmpX", {"Compressor"}},
    {"FRvb", {"Flanger", "Reverb"}}, {"Pchr", {"Pitcher", "Chorus"}}, {"Guit", {"Guitar"}},
    {"DstC", {"Distortion", "Chorus"}}, {"RvCm", {"Reverb", "Compressor"}}, {"Shpr", {}}, {"Kaos", {"Distortion"}},
    {"PchF", {"Flanger"}}, {"RQ8", {"Organ"}}, {"Rvr", {"Reverb"}}, {"QntA", {}}, {"Expd", {}},
    {"FDRv", {"Flanger", "Reverb"}}, {"FShp", {"Flanger"}},
};
// clang-format on

bool s_built = false;
// Get_FXBoxType returns references into this map, and build clears it, so a list obtained earlier
// must not be used after a rebuild.
std::map<QString, std::vector<int64_t>> s_lists;

void build() {
    s_built = true;
    s_lists.clear();
    for (const QString& k : Kinds())
        s_lists[k];
    const auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return;
    // The ascending walk gives the lists their order, and the duplicate test below rests on it.
    for (int64_t id = 1; id <= 8191; ++id) {
        ObjFXChainClass* c = NQ1Class::Filled(store->FXXChain, id);
        if (!c)
            continue;
        c->Set_Par_Obj();
        const int n = c->FUN_Box_Count();
        // A chain that reports more than 16 boxes is left out altogether, not cut to its first 16.
        if (n > 16)
            continue;
        for (int i = 0; i < n; ++i) {
            c->Set_Par_Box_src(i);
            for (const QString& kind : KindsOf(c->Boxes().AlgCat[size_t(i)])) {
                // If chain 40 has two reverb boxes, the second finds 40 at the end of the list and
                // adds nothing. Looking at the last entry is enough because one chain is finished
                // before the next begins.
                std::vector<int64_t>& list = s_lists[kind];
                // A chain is listed once under each kind, however many of its boxes name it.
                if (list.empty() || list.back() != id)
                    list.push_back(id);
            }
        }
    }
}

} // namespace

const std::vector<QString>& Kinds() {
    static const std::vector<QString> kinds = {
        "Reverb",     "Chorus",     "Flanger",  "Phaser", "Tremolo", "Panner",  "Organ",  "Delay", "Echo",
        "Distortion", "Compressor", "Enhancer", "Filter", "Drums",   "Pitcher", "Guitar", "EQ"};
    return kinds;
}

// Both sides are trimmed and upper-cased, so "EQ  " in the table matches "eq". The first matching
// entry decides: "RvCm" gives Reverb and Compressor, an unlisted code gives an empty list.
std::vector<QString> KindsOf(const QByteArray& category) {
    const QByteArray code = category.trimmed().toUpper();
    for (const Code& c : kCodes) {
        if (QByteArray(c.code).trimmed().toUpper() != code)
            continue;
        std::vector<QString> out;
        for (const char* k : c.kinds)
            if (k)
                out.push_back(QString::fromLatin1(k));
        return out;
    }
    return {};
}

const std::vector<int64_t>& Get_FXBoxType(const QString& kind) {
    static const std::vector<int64_t> none;
    if (!s_built)
        build();
    for (auto& [name, list] : s_lists)
        if (name.compare(kind, Qt::CaseInsensitive) == 0)
            return list;
    return none;
}

void Invalidate() {
    s_built = false;
}

// The connection has no receiver object to end it, so the static flag keeps a second call from
// connecting again.
void StartUp() {
    static bool following = false;
    if (following)
        return;
    following = true;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged,
                     [](int type, int) {
                         if (type == ObjFXChainClass::kObjectType)
                             Invalidate();
                     });
}

} // namespace FXC_Sort_Module
