// Checks a screenshot: that it is a real picture (enough distinct colours)
// and that given colours cover at least a share of it. Lighting scales a
// colour, so with --lit a pixel matches when it is close to some brightness
// of the colour (0.5 to 1.3 times it): the hue and saturation must hold, not
// the exact value. --flat wants the colour as it is (unlit surfaces, and
// colours that differ from another only in brightness, as floor and walls).
//
//   png_check FILE [--size WxH] [--min-colours N] [--region X Y W H]
//             [--lit|--flat NAME R G B TOLERANCE MIN_SHARE]...
//
// --region counts the colours' shares inside that rectangle of pixels only
// (x, y from the top left); the distinct colours are counted over the whole.
// R G B are 0..1. Prints the share found for each colour; exit 0 when every
// check holds, 1 when one fails, 2 on bad arguments or an unreadable file.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include <stb/stb_image.h>

namespace {

struct Wanted {
    std::string name;
    float rgb[3];
    float tolerance;
    double minShare;
    float minScale, maxScale;
    long long hits = 0;
};

bool matches(const unsigned char* p, const Wanted& w) {
    const float px[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    float dot = 0.0f, norm = 0.0f;
    for (int i = 0; i < 3; ++i) {
        dot += px[i] * w.rgb[i];
        norm += w.rgb[i] * w.rgb[i];
    }
    if (norm <= 0.0f) return false;
    const float k = std::clamp(dot / norm, w.minScale, w.maxScale);
    float distance = 0.0f;
    for (int i = 0; i < 3; ++i)
        distance += (px[i] - k * w.rgb[i]) * (px[i] - k * w.rgb[i]);
    return std::sqrt(distance) <= w.tolerance;
}

int usage(const char* why) {
    std::fprintf(stderr,
                 "png_check: %s\nusage: png_check FILE [--size WxH] [--min-colours N] [--region X Y W H] "
                 "[--lit|--flat NAME R G B TOLERANCE MIN_SHARE]...\n",
                 why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage("needs a FILE");
    const char* file = argv[1];
    long long minColours = 0;
    int wantW = 0, wantH = 0;
    int regionX = 0, regionY = 0, regionW = 0, regionH = 0;
    std::vector<Wanted> wanted;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--min-colours" && i + 1 < argc) {
            minColours = std::atoll(argv[++i]);
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &wantW, &wantH) != 2) return usage("--size takes WxH");
        } else if (a == "--region" && i + 4 < argc) {
            regionX = std::atoi(argv[++i]);
            regionY = std::atoi(argv[++i]);
            regionW = std::atoi(argv[++i]);
            regionH = std::atoi(argv[++i]);
            if (regionW <= 0 || regionH <= 0) return usage("--region takes X Y W H with W and H above 0");
        } else if ((a == "--lit" || a == "--flat") && i + 6 < argc) {
            Wanted w;
            w.minScale = a == "--lit" ? 0.5f : 1.0f;
            w.maxScale = a == "--lit" ? 1.3f : 1.0f;
            w.name = argv[++i];
            for (float& c : w.rgb)
                c = std::strtof(argv[++i], nullptr);
            w.tolerance = std::strtof(argv[++i], nullptr);
            w.minShare = std::strtod(argv[++i], nullptr);
            wanted.push_back(w);
        } else {
            return usage(("unknown or incomplete argument \"" + a + "\"").c_str());
        }
    }

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file, &w, &h, &channels, 3);
    if (!pixels) {
        std::fprintf(stderr, "png_check: %s: cannot read: %s\n", file, stbi_failure_reason());
        return 2;
    }
    bool ok = true;
    if (wantW && (w != wantW || h != wantH)) {
        std::printf("%s: FAIL size %dx%d, wanted %dx%d\n", file, w, h, wantW, wantH);
        ok = false;
    }
    std::unordered_set<unsigned> colours;
    if (regionW == 0) {
        regionW = w;
        regionH = h;
    }
    long long count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + (static_cast<long long>(y) * w + x) * 3;
            colours.insert(static_cast<unsigned>(p[0]) << 16 | static_cast<unsigned>(p[1]) << 8 | p[2]);
            if (x < regionX || x >= regionX + regionW || y < regionY || y >= regionY + regionH) continue;
            ++count;
            for (Wanted& want : wanted)
                if (matches(p, want)) ++want.hits;
        }
    stbi_image_free(pixels);

    const bool enoughColours = static_cast<long long>(colours.size()) >= minColours;
    std::printf("%s: %s %zu distinct colours (at least %lld wanted)\n", file, enoughColours ? "ok" : "FAIL",
                colours.size(), minColours);
    ok = ok && enoughColours;
    for (const Wanted& x : wanted) {
        const double share = count ? static_cast<double>(x.hits) / static_cast<double>(count) : 0.0;
        const bool found = share >= x.minShare;
        std::printf("%s: %s %s covers %.4f (at least %.4f wanted)\n", file, found ? "ok" : "FAIL",
                    x.name.c_str(), share, x.minShare);
        ok = ok && found;
    }
    return ok ? 0 : 1;
}
