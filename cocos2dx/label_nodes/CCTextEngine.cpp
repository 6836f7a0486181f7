/*
 * Turns UTF-8 text into a measured layout or an 8-bit coverage bitmap, using fontconfig to find
 * fonts and FreeType to draw glyphs. A font name is resolved to a file, the file opened as a face,
 * the face set to a size, and glyphs rendered once per size; each stage keeps its results.
 * buildLayout runs this chain, decodes and wraps the text, and serves measure, lineHeight and
 * render alike, so measured and drawn sizes agree. The public functions that touch the caches hold
 * one mutex throughout, because layouts point straight into the glyph caches. purgeCache
 * invalidates all such pointers.
 */
#include "label_nodes/CCTextEngine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <fontconfig/fontconfig.h>

#include <unistd.h>
#include <sys/stat.h>
#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "support/ccClampToInt.h"

namespace cocos2d {
namespace textengine {

namespace {

// A glyph that fails to load keeps these zeros: it takes no room and leaves no ink.
struct Glyph {
    unsigned int index = 0;
    // In 64ths of a pixel: 640 is 10 pixels.
    long advance = 0;   // 26.6
    // left runs from the pen to the first column, top from the baseline up to the first row.
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<unsigned char> bitmap;
};

struct FontFile;

struct SizedFace {
    FontFile* file = nullptr;
    // Belongs to the face and is freed along with it by FT_Done_Face.
    FT_Size size = nullptr;
    int ascent = 0;   // pixels from the top of a line to its baseline
    int descent = 0;  // pixels from the baseline to the bottom of a line
    // Layouts keep pointers to these glyphs while more are added. That works because unordered_map
    // does not move its elements when it grows.
    std::unordered_map<unsigned int, Glyph> glyphs;
};

struct FontFile {
    FT_Face face = nullptr;
    bool kerning = false;
    // Keyed by size in 64ths of a pixel, so close fractional sizes stay separate.
    std::map<long, std::unique_ptr<SizedFace>> sizes;
};

struct FileRef {
    std::string path;
    int index = 0;
    bool ok() const { return !path.empty(); }
};

// Guards the variables below. The helpers in this namespace don't lock; the public functions do it
// for them. Being recursive, it lets a resolver called under the lock call back into the engine on
// the same thread.
std::recursive_mutex g_mutex;
FT_Library g_library = nullptr;
FileResolver g_resolver = nullptr;
std::map<std::string, std::unique_ptr<FontFile>> g_files;   // "path#index" -> face
// Only the keys count; the values are null.
std::map<std::string, FontFile*> g_failed;                   // files that did not open
std::unordered_map<std::string, FileRef> g_resolved;         // font name -> file
// Set even if nothing is found, so that the costly search and its message happen once.
bool g_fallbackSearched = false;
FileRef g_fallback;

bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool hasFontExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (auto& c : ext) c = (char)tolower((unsigned char)c);
    return ext == "ttf" || ext == "ttc" || ext == "otf";
}

bool initLibrary() {
    if (g_library) return true;
    if (FT_Init_FreeType(&g_library) != 0) {
        // Left null after a failure, so the next font opened tries again.
        g_library = nullptr;
        fprintf(stderr, "cocos2d: FreeType could not be initialised\n");
        return false;
    }
    return true;
}

// Whether fontconfig's match is of `family` itself (a font may carry several
// family names), not a face its aliases put in that family's place.
bool matchIsFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
            return true;
    return false;
}

// fontconfig match for a pattern string such as "Helvetica" or "sans-serif:lang=zh-cn";
// with `family`, only a face of that family.
FileRef matchFontconfig(const std::string& pattern, unsigned int mustHave = 0, const std::string& family = "") {
    FileRef ref;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return ref;
    // Without a language fontconfig takes the process's locale (LANG, LC_*,
    // FC_LANG): a Chinese one gives "Helvetica" a CJK face, whose lines are
    // shorter. The same name opens the same file in every environment.
    FcValue lang;
    // Only added when the pattern names no language, so "sans-serif:lang=zh-cn" keeps its own.
    if (FcPatternGet(pat, FC_LANG, 0, &lang) != FcResultMatch)
        FcPatternAddString(pat, FC_LANG, reinterpret_cast<const FcChar8*>("en"));
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    // fontconfig answers with the nearest font it has, not with a failure, when the one asked for
    // is missing. The tests below are what turn that into a yes or no.
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    if (match) {
        FcChar8* file = nullptr;
        int index = 0;
        bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (ok && !family.empty()) ok = matchIsFamily(match, family);
        if (ok && mustHave) {
            FcCharSet* cs = nullptr;
            ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && cs &&
                 FcCharSetHasChar(cs, mustHave);
        }
        if (ok) {
            // Copied here because the string belongs to match, which is destroyed next.
            ref.path = reinterpret_cast<const char*>(file);
            ref.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return ref;
}

// The face of a font name that is not an installed family.
const char* const kDefaultFamily = "DejaVu Sans";

bool isGenericFamily(const std::string& name) {
    static const char* const generic[] = {"sans-serif", "sans", "serif", "monospace", "mono"};
    for (const char* g : generic)
        if (strcasecmp(name.c_str(), g) == 0) return true;
    return false;
}

// A family name opens that family where it is installed, and any other name
// the default family: what fontconfig's aliases put in a missing family's
// place (a metric clone, a face of the locale) changes with the fonts
// installed, and with it every text's width. Patterns and generic names are
// fontconfig's to match.
FileRef matchFamily(const std::string& name) {
    if (name.find(':') != std::string::npos || isGenericFamily(name)) return matchFontconfig(name);
    FileRef ref = matchFontconfig(name, 0, name);
    if (!ref.ok()) ref = matchFontconfig(kDefaultFamily, 0, kDefaultFamily);
    // Neither the family nor the default is installed: take whatever fontconfig considers nearest.
    if (!ref.ok()) ref = matchFontconfig(name);
    return ref;
}

// A font with Chinese glyphs, for code points the chosen font lacks.
const FileRef& fallbackFont() {
    if (g_fallbackSearched) return g_fallback;
    g_fallbackSearched = true;
    static const char* const patterns[] = {"sans-serif:lang=zh-cn", "WenQuanYi Micro Hei",
                                           "Noto Sans CJK SC", "WenQuanYi Zen Hei"};
    for (const char* p : patterns) {
        // The font must contain U+4E2D, since a pattern naming a missing font would still be
        // answered with some other one.
        g_fallback = matchFontconfig(p, 0x4E2D);
        if (g_fallback.ok()) return g_fallback;
    }
    static const char* const paths[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    };
    // These files are tested only for existence, not for the glyphs they hold.
    for (const char* p : paths) {
        if (fileExists(p)) {
            g_fallback.path = p;
            g_fallback.index = 0;
            return g_fallback;
        }
    }
    fprintf(stderr, "cocos2d: no CJK font found; Chinese text will show empty boxes\n");
    return g_fallback;
}

FileRef resolveName(const std::string& rawName) {
    std::string name = rawName.empty() ? std::string("Helvetica") : rawName;
    auto it = g_resolved.find(name);
    if (it != g_resolved.end()) return it->second;

    FileRef ref;
    if (hasFontExtension(name) || name.find('/') != std::string::npos) {
        if (fileExists(name)) {
            ref.path = name;
        } else if (g_resolver) {
            // The resolver is asked only if the name is not itself a path to a regular file, and
            // its answer is checked in the same way.
            std::string full = g_resolver(name);
            if (fileExists(full)) ref.path = full;
        }
        if (!ref.ok()) {
            // Not a file we can find: try its base name as a family name.
            std::string base = name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1);
            size_t dot = base.rfind('.');
            if (dot != std::string::npos) base = base.substr(0, dot);
            FileRef family = matchFamily(base);
            static std::set<std::string> logged;
            // A missing file is looked for again on each call, so the message is limited to one
            // per name.
            if (logged.insert(name).second)
                fprintf(stderr, "cocos2d: font file '%s' not found, using '%s'\n", name.c_str(),
                        family.ok() ? family.path.c_str() : "(none)");
            return family.ok() ? family : fallbackFont();
        }
    } else {
        ref = matchFamily(name);
    }
    bool found = ref.ok();
    if (!found) ref = fallbackFont();
    // A font file that was not found may appear once search paths change.
    if (found || !(hasFontExtension(name) || name.find('/') != std::string::npos)) g_resolved[name] = ref;
    return ref;
}

FontFile* openFile(const FileRef& ref) {
    if (!ref.ok() || !initLibrary()) return nullptr;
    // The index is part of the key because one collection file can hold several faces.
    std::string key = ref.path + "#" + std::to_string(ref.index);
    auto it = g_files.find(key);
    if (it != g_files.end()) return it->second.get();
    if (g_failed.count(key)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(g_library, ref.path.c_str(), ref.index, &face) != 0 || !face) {
        fprintf(stderr, "cocos2d: could not open font '%s'\n", ref.path.c_str());
        // Remembered until purgeCache, so a broken file is neither opened nor reported again for
        // each text.
        g_failed[key] = nullptr;
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    std::unique_ptr<FontFile> file(new FontFile());
    file->face = face;
    file->kerning = FT_HAS_KERNING(face);
    FontFile* raw = file.get();
    g_files[key] = std::move(file);
    return raw;
}

long toSize26(float fontSize) {
    // Written as a negation so that NaN is caught along with zero and negative sizes. The result
    // runs from 64 to 64000; 12.5 gives 800.
    if (!(fontSize > 0.0f)) fontSize = 1.0f;
    if (fontSize > 1000.0f) fontSize = 1000.0f;
    return std::lround(fontSize * 64.0f);
}

SizedFace* sizedFace(FontFile* file, long size26) {
    if (!file) return nullptr;
    auto it = file->sizes.find(size26);
    if (it != file->sizes.end()) return it->second.get();
    FT_Size size = nullptr;
    if (FT_New_Size(file->face, &size) != 0) return nullptr;
    // FT_Set_Char_Size changes the face's active size, and a new size is not active by itself.
    // Without this call it would alter the size of an earlier SizedFace.
    FT_Activate_Size(size);
    // At 72 dots per inch a point is a pixel, so the font size is in pixels.
    if (FT_Set_Char_Size(file->face, 0, size26, 72, 72) != 0) {
        // Bitmap-only faces: take the first strike.
        if (file->face->num_fixed_sizes > 0) FT_Select_Size(file->face, 0);
    }
    std::unique_ptr<SizedFace> sf(new SizedFace());
    sf->file = file;
    sf->size = size;
    FT_Face face = file->face;
    if (FT_IS_SCALABLE(face) && face->bbox.yMax > face->bbox.yMin) {
        // Lines are as tall as the font's bounding box and the baseline sits its
        // top (rounded up) below the top of the line, as the engine lays text out.
        FT_Pos top = FT_MulFix(face->bbox.yMax, size->metrics.y_scale);
        FT_Pos bottom = FT_MulFix(face->bbox.yMin, size->metrics.y_scale);
        // Adding 63 before the shift rounds up to whole pixels: a top of 909 is 14.2 pixels and
        // gives 15. yMin is normally below the baseline and so negative, hence the sign change for
        // the descent.
        sf->ascent = (int)((top + 63) >> 6);
        sf->descent = std::max(0, (int)((-bottom + 63) >> 6));
    } else {
        sf->ascent = (int)((size->metrics.ascender + 63) >> 6);
        sf->descent = (int)((-size->metrics.descender + 63) >> 6);
    }
    // A line without height would put all lines on top of one another, so the font size stands in.
    if (sf->ascent + sf->descent <= 0) {
        sf->ascent = (int)((size26 + 63) >> 6);
        sf->descent = 0;
    }
    SizedFace* raw = sf.get();
    file->sizes[size26] = std::move(sf);
    return raw;
}

// Returns a reference that stays valid until purgeCache. Failures are stored as empty glyphs, so
// they are not tried again.
const Glyph& glyphFor(SizedFace* sf, unsigned int cp) {
    auto it = sf->glyphs.find(cp);
    if (it != sf->glyphs.end()) return it->second;
    Glyph g;
    FT_Face face = sf->file->face;
    // All sizes of a file share one face, and another one may have been active since.
    FT_Activate_Size(sf->size);
    // Zero if the font lacks the character; the font's own missing-glyph shape is then loaded.
    g.index = FT_Get_Char_Index(face, cp);
    // Hinted on both axes, as the engine draws glyphs: widths and advances
    // match its renders to the pixel.
    if (FT_Load_Glyph(face, g.index, FT_LOAD_DEFAULT) == 0) {
        g.advance = face->glyph->advance.x;
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            // The face has a single glyph slot that the next load overwrites, so the pixels are
            // copied out.
            const FT_Bitmap& bm = face->glyph->bitmap;
            g.left = face->glyph->bitmap_left;
            g.top = face->glyph->bitmap_top;
            g.width = (int)bm.width;
            g.height = (int)bm.rows;
            g.bitmap.resize((size_t)g.width * g.height);
            for (int y = 0; y < g.height; ++y) {
                // Rows are pitch bytes apart, which can be more than the width, so they are copied
                // one at a time.
                const unsigned char* src = bm.buffer + (long)y * bm.pitch;
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
                    // One bit per pixel, leftmost in the high bit: pixel 10 is in byte 1 under the
                    // mask 0x20. Widened to 0 or 255 so that render sees one format.
                    for (int x = 0; x < g.width; ++x)
                        g.bitmap[(size_t)y * g.width + x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                } else {
                    memcpy(&g.bitmap[(size_t)y * g.width], src, g.width);
                }
            }
        }
    }
    return sf->glyphs.emplace(cp, std::move(g)).first->second;
}

bool isSpace(unsigned int cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// Characters of scripts and full-width forms beside which a line may wrap without a space.
bool isCJK(unsigned int cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

struct Item {
    unsigned int cp;
    SizedFace* face;
    // Null for a line break, which therefore must never be part of a Line's range.
    const Glyph* glyph;
};

struct Line {
    // Half open. Trailing spaces at a wrap point stay in the range but are not counted in width26.
    size_t begin = 0, end = 0;  // items drawn
    long width26 = 0;
    int inkRight = 0;
};

struct Layout {
    std::vector<Item> items;
    std::vector<Line> lines;
    int ascent = 0, descent = 0;
    int width = 0, height = 0;      // the text block
    int boxWidth = 0, boxHeight = 0; // the box it is drawn in
};

long kerning(const Item& a, const Item& b) {
    // Kerning is looked up by glyph index, which means nothing across two different faces.
    if (a.face != b.face || !a.face->file->kerning) return 0;
    FT_Vector k;
    // FT_KERNING_DEFAULT scales to the face's active size, so this one must be current.
    FT_Activate_Size(a.face->size);
    if (FT_Get_Kerning(a.face->file->face, a.glyph->index, b.glyph->index, FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return k.x;
}

// Includes the kerning with the item before, except at the start of a line, where nothing stands
// before it. Wrapping, addLine and render all go through here, so their widths agree.
long advanceOf(const std::vector<Item>& items, size_t j, size_t lineBegin) {
    long a = items[j].glyph->advance;
    if (j > lineBegin) a += kerning(items[j - 1], items[j]);
    return a;
}

// Needs j of at least 1. In "ab cd" the one break is before "c": a space stays at the end of its
// line, and Latin letters don't part. Between two Chinese characters a break is allowed unless the
// punctuation rules forbid it.
bool canBreakBefore(const std::vector<Item>& items, size_t j) {
    unsigned int prev = items[j - 1].cp, cur = items[j].cp;
    if (isSpace(cur)) return false;
    if (isSpace(prev)) return true;
    if (breakForbidden(prev, cur)) return false;
    return isCJK(cur) || isCJK(prev);
}

// wrapped: the line ends at a wrap point, where its trailing spaces take no room.
void addLine(Layout& L, size_t begin, size_t end, bool wrapped = false) {
    Line line;
    line.begin = begin;
    line.end = end;
    size_t visibleEnd = end;
    while (wrapped && visibleEnd > begin && isSpace(L.items[visibleEnd - 1].cp)) --visibleEnd;
    long pen = 0;
    int ink = 0;
    for (size_t j = begin; j < end; ++j) {
        long a = advanceOf(L.items, j, begin);
        if (j < visibleEnd) {
            const Glyph* g = L.items[j].glyph;
            // Rounds the pen to the nearest pixel, as render does when it places the glyph, so
            // inkRight is where the ink really ends.
            if (g->width > 0) ink = std::max(ink, (int)((pen + 32) >> 6) + g->left + g->width);
        }
        pen += a;
        // Taken as the last visible item is passed. A line of nothing but swallowed spaces never
        // gets here and keeps width 0.
        if (j + 1 == visibleEnd) line.width26 = pen;
    }
    line.inkRight = ink;
    L.lines.push_back(line);
}

// False only if neither the named font nor the fallback can be opened at this size. The caller
// must hold the mutex for as long as it uses the layout.
bool buildLayout(const std::string& utf8, const TextStyle& style, Layout* out) {
    Layout& L = *out;
    FileRef ref = resolveName(style.fontName);
    long size26 = toSize26(style.fontSize);
    SizedFace* primary = sizedFace(openFile(ref), size26);
    const FileRef& fb = fallbackFont();
    SizedFace* fallback = nullptr;
    bool fallbackTried = false;
    if (!primary) {
        primary = sizedFace(openFile(fb), size26);
        fallbackTried = true;
        fallback = primary;
    }
    if (!primary) return false;

    std::vector<unsigned int> cps;
    decodeUtf8(utf8, &cps);
    L.ascent = primary->ascent;
    L.descent = primary->descent;
    L.items.reserve(cps.size());
    for (unsigned int cp : cps) {
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        SizedFace* f = primary;
        // Index 0 means the font lacks the character. The fallback is opened at the first such
        // character, and not at all if it is the same face.
        if (cp != '\n' && FT_Get_Char_Index(primary->file->face, cp) == 0) {
            if (!fallbackTried) {
                fallbackTried = true;
                if (fb.ok() && !(fb.path == ref.path && fb.index == ref.index))
                    fallback = sizedFace(openFile(fb), size26);
            }
            if (fallback && FT_Get_Char_Index(fallback->file->face, cp) != 0) {
                f = fallback;
                // One fallback glyph raises the height of all lines, so that they stay evenly
                // spaced.
                L.ascent = std::max(L.ascent, fallback->ascent);
                L.descent = std::max(L.descent, fallback->descent);
            }
        }
        Item it;
        it.cp = cp;
        it.face = f;
        it.glyph = (cp == '\n') ? nullptr : &glyphFor(f, cp);
        L.items.push_back(it);
    }

    // Zero turns wrapping off.
    const long wrap26 = style.boxWidth > 0 ? std::lround(style.boxWidth * 64.0f) : 0;
    size_t n = L.items.size();
    size_t p = 0;
    // Runs with p equal to n too, so that empty text still gets one line.
    while (p <= n) {
        size_t pend = p;
        while (pend < n && L.items[pend].cp != '\n') ++pend;
        // one paragraph [p, pend)
        size_t i = p;
        if (i == pend) addLine(L, i, i);
        while (i < pend) {
            long pen = 0;
            size_t lastBreak = 0;
            bool haveBreak = false;
            size_t j = i;
            for (; j < pend; ++j) {
                if (j > i && canBreakBefore(L.items, j)) {
                    lastBreak = j;
                    haveBreak = true;
                }
                long a = advanceOf(L.items, j, i);
                // The first item is placed however wide it is, so each round moves on. Spaces may
                // run over the edge. With 10-pixel characters in a 30-pixel box, "ab cd" reaches
                // 1920 after the space; "c" would make 2560, so the line ends before "c" and is 20
                // pixels wide.
                if (wrap26 > 0 && j > i && !isSpace(L.items[j].cp) && pen + a > wrap26) break;
                pen += a;
            }
            size_t lineEnd = j;
            // Without a break point the line ends at the item that did not fit, in the middle of a
            // word.
            if (j < pend && haveBreak) lineEnd = lastBreak;
            addLine(L, i, lineEnd, lineEnd < pend);
            i = lineEnd;
            if (i < pend && i > p) {
                // spaces at a wrap point are swallowed
                while (i < pend && isSpace(L.items[i].cp)) ++i;
            }
        }
        if (pend >= n) break;
        p = pend + 1;
        if (p == n) {  // text ends with a line break: one empty line follows
            addLine(L, n, n);
            break;
        }
    }

    int maxWidth = 0;
    // The larger of advance and ink, so that a slanted last glyph is not cut off when no box is
    // given.
    for (const Line& line : L.lines)
        maxWidth = std::max(maxWidth, std::max((int)((line.width26 + 63) >> 6), line.inkRight));
    const int lineH = L.ascent + L.descent;
    L.width = maxWidth;
    // Empty text has a line in the layout but takes no height.
    L.height = utf8.empty() ? 0 : (int)L.lines.size() * lineH;
    if (utf8.empty()) L.width = 0;
    // A given box replaces the text's size even when it is smaller; render then clips. A width of
    // 99.5 becomes 100.
    L.boxWidth = style.boxWidth > 0 ? ccClampToInt(std::ceil(style.boxWidth)) : L.width;
    L.boxHeight = style.boxHeight > 0 ? ccClampToInt(std::ceil(style.boxHeight)) : L.height;
    return true;
}

}  // namespace

bool closesLine(unsigned int cp) {
    switch (cp) {
    case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}':
    case 0x2019: case 0x201D: case 0x2026:            // ’ ” …
    case 0x3001: case 0x3002:                          // 、 。
    case 0x3009: case 0x300B: case 0x300D: case 0x300F: case 0x3011:  // 〉 》 」 』 】
    case 0x3015: case 0x3017: case 0x3019: case 0x301B:               // 〕 〗 〙 〛
    case 0xFF01: case 0xFF09: case 0xFF0C: case 0xFF0E:  // ！ ） ， ．
    case 0xFF1A: case 0xFF1B: case 0xFF1F:               // ： ； ？
    case 0xFF3D: case 0xFF5D:                            // ］ ｝
        return true;
    default:
        return false;
    }
}

bool opensLine(unsigned int cp) {
    switch (cp) {
    case '(': case '[': case '{':
    case 0x2018: case 0x201C:                          // ‘ “
    case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010:  // 〈 《 「 『 【
    case 0x3014: case 0x3016: case 0x3018: case 0x301A:               // 〔 〖 〘 〚
    case 0xFF08: case 0xFF3B: case 0xFF5B:               // （ ［ ｛
        return true;
    default:
        return false;
    }
}

// No line starts with closing punctuation or ends with an opening bracket or quote. buildLayout
// asks this only where no space separates the two characters.
bool breakForbidden(unsigned int before, unsigned int after) {
    return closesLine(after) || opensLine(before);
}

void decodeUtf8(const std::string& s, std::vector<unsigned int>* out) {
    out->clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned int c = p[i];
        int extra = 0;
        unsigned int cp = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { out->push_back(0xFFFD); ++i; continue; }
        // The last byte of the sequence must lie inside the string, or the loop below would read
        // past its end.
        bool ok = i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            // The bytes E4 B8 AD give 4, then 0x138, then 0x4E2D.
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Steps over one byte, not the whole sequence, so that a valid character right after a
        // broken one is still decoded.
        if (!ok) { out->push_back(0xFFFD); ++i; continue; }
        out->push_back(cp);
        i += extra + 1;
    }
}

void measure(const std::string& utf8, const TextStyle& style, int* width, int* height) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    Layout L;
    // Without a usable font the box is still reported, with 0 for a side that was not given.
    if (!buildLayout(utf8, style, &L)) {
        *width = style.boxWidth > 0 ? ccClampToInt(std::ceil(style.boxWidth)) : 0;
        *height = style.boxHeight > 0 ? ccClampToInt(std::ceil(style.boxHeight)) : 0;
        return;
    }
    *width = L.boxWidth;
    *height = L.boxHeight;
}

int lineHeight(const std::string& fontName, float fontSize) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    TextStyle st;
    st.fontName = fontName;
    st.fontSize = fontSize;
    Layout L;
    // The empty text gives the height of the named font alone; text that needs fallback glyphs can
    // have taller lines.
    if (!buildLayout("", st, &L)) return 0;
    return L.ascent + L.descent;
}

// False means no font or a size over the limit. Text with nothing to draw returns true with an
// empty bitmap, so callers must check the size too.
bool render(const std::string& utf8, const TextStyle& style, TextBitmap* out) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    Layout L;
    out->width = out->height = 0;
    out->alpha.clear();
    if (!buildLayout(utf8, style, &L)) return false;
    const int W = L.boxWidth, H = L.boxHeight;
    out->width = W;
    out->height = H;
    if (W <= 0 || H <= 0) return true;
    if (W > CCImage::kMaxTextureSide || H > CCImage::kMaxTextureSide) {
        // No texture can hold it; the box size may come from a layout file.
        CCLog("cocos2d: text of %dx%d pixels is over the %dx%d texture limit; not drawn", W, H,
              CCImage::kMaxTextureSide, CCImage::kMaxTextureSide);
        out->width = out->height = 0;
        return false;
    }
    out->alpha.assign((size_t)W * H, 0);
    const int lineH = L.ascent + L.descent;
    int y0 = 0;
    // Negative when the text is taller than the box: 60 pixels of text centred in 40 start at -10,
    // losing 10 at both ends.
    if (style.vAlign == 1) y0 = (H - L.height) / 2;
    else if (style.vAlign == 2) y0 = H - L.height;
    for (size_t ln = 0; ln < L.lines.size(); ++ln) {
        const Line& line = L.lines[ln];
        // Aligned by its advances; ink hanging past the last advance is not
        // counted, unless the box would cut it off.
        int lw = (int)((line.width26 + 63) >> 6);
        int x0 = 0;
        if (style.hAlign == 1) x0 = (W - lw) / 2;
        else if (style.hAlign == 2) x0 = W - lw;
        // In a box of 100, a right-aligned line of 96 with ink up to 99 would start at 4 and lose
        // 3 pixels; room is 1, so it starts at 1. Ink wider than the box is left where alignment
        // puts it.
        const int room = W - std::max(lw, line.inkRight);
        if (room >= 0 && x0 > room) x0 = room;
        const int baseline = y0 + (int)ln * lineH + L.ascent;
        long pen = 0;
        for (size_t j = line.begin; j < line.end; ++j) {
            const Item& it = L.items[j];
            long a = advanceOf(L.items, j, line.begin);
            // Only the kerning is added before drawing; the glyph's own advance follows after it.
            if (j > line.begin) pen += a - it.glyph->advance;  // kerning before the glyph
            const Glyph* g = it.glyph;
            int gx = x0 + (int)((pen + 32) >> 6) + g->left;
            int gy = baseline - g->top;
            for (int y = 0; y < g->height; ++y) {
                int dy = gy + y;
                // Glyphs may reach outside the box on any side, so rows and columns are tested
                // before writing.
                if (dy < 0 || dy >= H) continue;
                unsigned char* dst = &out->alpha[(size_t)dy * W];
                const unsigned char* src = &g->bitmap[(size_t)y * g->width];
                for (int x = 0; x < g->width; ++x) {
                    int dx = gx + x;
                    if (dx < 0 || dx >= W) continue;
                    // Keeps the stronger coverage where glyph boxes overlap, so that a blank
                    // corner does not erase its neighbour.
                    if (src[x] > dst[dx]) dst[dx] = src[x];
                }
            }
            pen += g->advance;
        }
    }
    return true;
}

void setFileResolver(FileResolver resolver) {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_resolver = resolver;
    // Names may resolve to other files now. Open faces stay, as they are keyed by path.
    g_resolved.clear();
}

void purgeCache() {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    for (auto& kv : g_files) {
        // Must precede the clear: FontFile has no destructor that would close its face.
        if (kv.second && kv.second->face) FT_Done_Face(kv.second->face);  // frees its sizes too
    }
    g_files.clear();
    g_failed.clear();
    // The library and the fallback choice are kept; the fallback's face is opened again on its
    // next use.
    g_resolved.clear();
}

}  // namespace textengine
}  // namespace cocos2d
