/*
 * Turns a category name picked in the keymap selector into rows of id and name. RowsOf matches the
 * name and gets an id list from the fixed table, from one of the two short extra lists, or by
 * comparing the store with the factory text; it then looks up each id in the store to read its
 * name. "Found" and "All" skip the lists and walk the whole id range. All functions only read the
 * store they are given and keep no state between calls, so each call reflects the store as it is
 * at that moment.
 */
#include "librarian/KeymapLists.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/Resource_Data_Module.h"
#include "model/ObjectKinds.h"

#include <array>

namespace KeymapLists {

namespace {

// Both ends of a range are inclusive, and the entries of the 32 that a row leaves out are zero,
// which expand takes as the end of the list. The order of the ranges is the display order, so they
// are not sorted: in Clavier 830 comes before 68. An id may belong to several categories; 825 is
// in both Classic Key Misc and Synth Waveforms.
constexpr Category kCategories[] = {
    {"Piano", "F_Piano", {{1, 42}, {1000, 1005}, {1033, 1033}, {1409, 1424}, {1793, 1796}, {1808, 1808}}},
    {"Electric Piano",
     "F_EPiano",
     {{50, 53},
      {57, 63},
      {800, 802},
      {835, 835},
      {826, 826},
      {840, 841},
      {845, 848},
      {850, 852},
      {2070, 2074},
      {1425, 1456},
      {2000, 2007},
      {3223, 3225},
      {3245, 3245},
      {3256, 3256}}},
    {"Clavier",
     "F_Clavier",
     {{64, 67}, {830, 830}, {833, 834}, {68, 69}, {72, 74}, {2024, 2049}, {3203, 3203}, {3255, 3255}}},
    {"Classic Key Misc", "F_ClassicKeysM", {{810, 810}, {815, 815}, {820, 820}, {825, 825}}},
    {"Vox",
     "F_Vox",
     {{120, 127},
      {129, 141},
      {186, 186},
      {337, 337},
      {1025, 1025},
      {3226, 3226},
      {3275, 3276},
      {3279, 3281}}},
    {"Brass",
     "F_Brass",
     {{90, 95},
      {311, 326},
      {1049, 1049},
      {3211, 3216},
      {3221, 3222},
      {3231, 3232},
      {3246, 3246},
      {3297, 3297}}},
    {"Saxes", "F_Saxes", {{96, 102}}},
    {"Winds", "F_Winds", {{187, 190}, {300, 310}, {898, 898}, {3254, 3254}}},
    {"Guitar",
     "F_Guitar",
     {{200, 208},
      {333, 333},
      {416, 420},
      {423, 423},
      {197, 199},
      {209, 209},
      {3201, 3202},
      {3217, 3220},
      {3248, 3249},
      {3278, 3278},
      {3301, 3301}}},
    {"Bass",
     "F_Bass",
     {{210, 210}, {212, 220}, {3206, 3207}, {3227, 3230}, {3277, 3277}, {3286, 3286}, {3298, 3299}}},
    {"Synth Waveforms",
     "F_SynthWave",
     {{150, 150},
      {899, 899},
      {909, 909},
      {185, 185},
      {435, 435},
      {174, 184},
      {825, 825},
      {2069, 2069},
      {3205, 3205},
      {3208, 3210},
      {3255, 3258},
      {3269, 3271},
      {3274, 3274},
      {3279, 3280},
      {3288, 3290},
      {3293, 3300},
      {3307, 3309},
      {3311, 3314}}},
    {"Partials", "F_Partials", {{151, 173}, {3266, 3268}, {3272, 3273}}},
    {"Organs",
     "F_Organs",
     {{70, 70}, {75, 75}, {80, 89}, {341, 342}, {535, 535}, {3259, 3265}, {3282, 3285}, {3310, 3310}}},
    {"Drums",
     "F_Drums",
     {{230, 249},
      {372, 373},
      {433, 433},
      {457, 466},
      {469, 469},
      {536, 536},
      {497, 521},
      {529, 530},
      {537, 542},
      {548, 559},
      {3456, 3459},
      {3464, 3472},
      {3477, 3530}}},
    {"Percussion",
     "F_Percus",
     {{260, 275},   {280, 280},   {276, 278},   {369, 369},   {279, 279},   {346, 346},   {351, 359},
      {370, 371},   {374, 382},   {425, 425},   {450, 456},   {485, 486},   {488, 488},   {490, 490},
      {494, 494},   {496, 496},   {520, 520},   {522, 530},   {536, 536},   {538, 542},   {561, 583},
      {585, 587},   {3233, 3233}, {3236, 3244}, {3250, 3252}, {3291, 3291}, {3302, 3306}, {3460, 3463},
      {3473, 3476}, {3501, 3506}, {3531, 3651}}},
    {"Orch Percussion",
     "F_OrchPerc",
     {{71, 71},
      {343, 344},
      {347, 347},
      {350, 350},
      {352, 352},
      {354, 356},
      {358, 359},
      {363, 383},
      {488, 488}}},
    {"Mallets/Tuned Percussion",
     "F_Mallets",
     {{71, 71},     {274, 280},   {360, 362},   {384, 384},   {424, 424},   {520, 520},   {522, 522},
      {528, 530},   {560, 560},   {584, 584},   {1034, 1047}, {1200, 1200}, {2050, 2060}, {2072, 2072},
      {3200, 3200}, {3204, 3204}, {3236, 3236}, {3253, 3253}, {3302, 3305}, {3532, 3551}, {3556, 3556},
      {3587, 3609}, {3615, 3616}, {3619, 3628}, {3647, 3648}, {3650, 3651}}},
    {"GM Drums", "F_GMDrums", {{470, 482}}},
    {"GM Percussion/SFX",
     "F_GMPerc",
     {{414, 415}, {425, 425}, {64, 67}, {428, 434}, {538, 542}, {450, 455}, {483, 483}, {3562, 3562}}},
    {"Simple Strings",
     "F_SimpleS",
     {{110, 113}, {327, 329}, {385, 387}, {394, 397}, {114, 117}, {3247, 3247}}},
    {"Solo Strings", "F_SoloS", {{400, 402}, {404, 406}, {408, 412}, {531, 532}, {357, 357}, {533, 534}}},
    {"String Sections - Full, Single Inst.",
     "F_StingSect3",
     {{700, 701}, {705, 706}, {710, 711}, {715, 716}, {720, 721}}},
    {"String Sections - Divisi, Single Inst.",
     "F_StingSect0",
     {{725, 726}, {730, 731}, {735, 736}, {740, 741}}},
    {"String Sections - Full, Multiple Inst.", "F_StingSect1", {{744, 759}}},
    {"String Sections - Divisi, Multiple Inst.", "F_StingSect2", {{764, 777}}},
    {"Ethnic/GM Misc", "F_Ethnic", {{70, 70}, {187, 188}, {413, 415}, {423, 423}, {434, 434}, {538, 547}}},
};

// Writes out the ranges one id at a time in table order, without sorting or removing duplicates.
// {1, 42} gives 42 ids and {810, 810} gives one.
std::vector<int> expand(const Range* ranges, size_t n) {
    std::vector<int> ids;
    // A first of 0 marks the unused tail of a Category, so a real range can never start at 0. A
    // row that filled all 32 entries would have no such mark, and n ends the loop instead.
    for (size_t i = 0; i < n && ranges[i].first > 0; ++i)
        for (int id = ranges[i].first; id <= ranges[i].last; ++id)
            ids.push_back(id);
    return ids;
}

// Looks up a slot with a bounds check, since the id tables are fixed while the size of the store
// is not. The result is null for an id outside the store or for an empty slot. The store keeps
// ownership, so the pointer must not be held beyond a change to that slot.
const ObjKeyMapClass* keymap(const NQ1Class& store, int id) {
    if (id < 0 || id >= int(store.KeyMap.size()))
        return nullptr;
    return store.KeyMap[id].get();
}

} // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const Category> Categories() {
    return kCategories;
}

// Matches the whole name without regard to case: "saxes" gives 96 to 102, seven ids. The size
// passed to expand is always 32, and the zero entries cut it short.
std::vector<int> CategoryIds(const QString& name) {
    for (const Category& c : kCategories)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return expand(c.ranges, std::size(c.ranges));
    return {};
}

// Kept out of kCategories, so CategoryIds does not find these two ids by name; RowsOf asks for
// them itself.
std::vector<int> F_Silence() {
    return {999, 1027};
}

// Not simply what the categories leave over: 327 to 329 are also in Simple Strings, and 3562 is in
// Percussion too.
std::vector<int> F_Other() {
    constexpr Range kOther[] = {{327, 329},   {592, 599},   {3235, 3235}, {3290, 3290}, {3292, 3293},
                                {3531, 3531}, {3553, 3555}, {3557, 3557}, {3562, 3562}};
    // This array has no zero entries at its end, so its exact size is what stops expand.
    return expand(kOther, std::size(kOther));
}

// Works in two passes: first it flags the ids that have content in the factory text, then it walks
// the store and keeps the present keymaps that are not flagged. The flag array has kLast + 1
// entries so that an id is its own index; entry 0 stays unused.
std::vector<int> UserKeymaps(const NQ1Class& store, const QByteArray& factoryText) {
    std::array<bool, kLast + 1> factory{};
    const ObjectKind& kind = ObjectKinds::Of(ObjectType::KeyMap);
    // With empty text no flag is set, so every present keymap counts as a user keymap. The
    // callback indexes the array without a check of its own and relies on the kFirst and kLast
    // limits given to the walk.
    if (!factoryText.isEmpty())
        Load_Obj_from_File_Module::WalkRecords(factoryText, kind, kFirst, kLast,
                                               [&](int id, const QByteArray& content) {
                                                   // A keymap counts as present with one byte of data.
                                                   factory[size_t(id)] = !content.isEmpty();
                                                   return true;
                                               });
    std::vector<int> ids;
    // Walking the ids upwards is what makes the result ascending.
    for (int id = kFirst; id <= kLast; ++id) {
        const ObjKeyMapClass* k = keymap(store, id);
        if (k && k->OK() && !factory[size_t(id)])
            ids.push_back(id);
    }
    return ids;
}

std::vector<int> Check_Factory_Presets_KeyMaps(const NQ1Class& store) {
    return UserKeymaps(store, Resource_Data_Module::NQ2SE_KeyMap_Data());
}

// Only "User" needs the factory text, so it is fetched for that name alone; other names pass an
// empty array that the overload does not look at.
std::vector<Row> RowsOf(const NQ1Class& store, const QString& name) {
    if (name.compare(QLatin1String("User"), Qt::CaseInsensitive) == 0)
        return RowsOf(store, name, Resource_Data_Module::NQ2SE_KeyMap_Data());
    return RowsOf(store, name, QByteArray());
}

std::vector<Row> RowsOf(const NQ1Class& store, const QString& name, const QByteArray& factoryText) {
    std::vector<Row> rows;
    const auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    if (is("Found") || is("All")) {
        const bool all = is("All");
        // Only a starting capacity: "All" gives exactly 8191 rows, while "Found" may grow beyond
        // 256.
        rows.reserve(all ? kLast : 256);
        for (int id = kFirst; id <= kLast; ++id) {
            const ObjKeyMapClass* k = keymap(store, id);
            const bool present = k && k->OK();
            // "Found" goes by OK(), so a keymap that holds data but has no name still gets a row.
            // "All" adds the absent ids too, with an empty name.
            if (present)
                rows.push_back({id, QString::fromLatin1(k->Name())});
            else if (all)
                rows.push_back({id, QString()});
        }
        return rows;
    }
    std::vector<int> ids;
    if (is("User"))
        ids = UserKeymaps(store, factoryText);
    else if (is("Silence"))
        ids = F_Silence();
    else if (is("Other..."))
        ids = F_Other();
    else
        ids = CategoryIds(name);
    // Rows follow the order of the id list. Here the name decides, not OK(): ids without an object
    // or with an empty name are dropped, so a category can show fewer rows than it has ids.
    for (int id : ids) {
        const ObjKeyMapClass* k = keymap(store, id);
        if (!k)
            continue;
        const QByteArray n = k->Name();
        if (!n.isEmpty())
            rows.push_back({id, QString::fromLatin1(n)});
    }
    return rows;
}

} // namespace KeymapLists
