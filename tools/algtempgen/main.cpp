// Writes the sixteen block-layout templates of the algorithm editor,
// "algtempN0.nag" .. "algtempS7.nag", into the folder given: per layout and
// output mode one tagged algorithm record ("Alg**Data>", a four-digit object
// number, the 24-byte record packed into 28 septets and F7, "<Alg**Data").
// Each template chains its blocks in series, one input and one output each,
// from algorithm input 0 to the output; mode S feeds both output inputs.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool joined(int layout, int slot) {
    return slot > 0 && ((layout >> (slot - 1)) & 1) != 0;
}

std::vector<uint8_t> record(int layout, bool splitOutput) {
    std::vector<uint8_t> r(24, 0);
    for (int k = 1; k <= 3; ++k)
        r[size_t(k)] = joined(layout, k) ? 2 : 0;
    // The sources by the record's numbering: 10 algorithm input 0, 2 + 2j
    // the output of the block whose last slot is j.
    int lastSlot = -1;
    for (int s = 0; s < 4; ++s) {
        if (joined(layout, s))
            continue;
        r[size_t(5 + 2 * s)] = lastSlot < 0 ? 10 : uint8_t(2 + 2 * lastSlot);
        int end = s;
        while (end + 1 < 4 && joined(layout, end + 1))
            ++end;
        lastSlot = end;
    }
    r[13] = uint8_t(2 + 2 * lastSlot);
    if (splitOutput) {
        r[14] = uint8_t(2 + 2 * lastSlot);
        r[19] = 1;
    }
    return r;
}

// Seven bytes into eight septets, low bits first.
std::string packed(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> b(bytes);
    while (b.size() % 7 != 0)
        b.push_back(0);
    std::string out;
    for (size_t off = 0; off < b.size(); off += 7) {
        const uint8_t* g = &b[off];
        const uint8_t s[8] = {uint8_t(g[0] & 0x7F),
                              uint8_t((g[0] >> 7) | ((g[1] & 0x3F) << 1)),
                              uint8_t((g[1] >> 6) | ((g[2] & 0x1F) << 2)),
                              uint8_t((g[2] >> 5) | ((g[3] & 0x0F) << 3)),
                              uint8_t((g[3] >> 4) | ((g[4] & 0x07) << 4)),
                              uint8_t((g[4] >> 3) | ((g[5] & 0x03) << 5)),
                              uint8_t((g[5] >> 2) | ((g[6] & 0x01) << 6)),
                              uint8_t(g[6] >> 1)};
        out.append(reinterpret_cast<const char*>(s), 8);
    }
    out.resize(28);
    out.push_back(char(0xF7));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: algtempgen <resources folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (int mode = 0; mode < 2; ++mode)
        for (int layout = 0; layout < 8; ++layout) {
            const std::string name =
                std::string("algtemp") + (mode ? 'S' : 'N') + char('0' + layout) + ".nag";
            const std::string body = "Alg**Data>0001" + packed(record(layout, mode == 1)) + "<Alg**Data";
            const std::string path = folder + "/" + name;
            const std::string temp = path + ".part";
            std::FILE* f = std::fopen(temp.c_str(), "wb");
            if (!f || std::fwrite(body.data(), 1, body.size(), f) != body.size() || std::fclose(f) != 0 ||
                std::rename(temp.c_str(), path.c_str()) != 0) {
                std::fprintf(stderr, "algtempgen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
