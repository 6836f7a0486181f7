// Text layout and rasterisation for CCLabelTTF (FreeType + fontconfig).
// Internal to the engine: no FreeType or fontconfig types leak out of here.
#ifndef __CC_TEXT_ENGINE_H__
#define __CC_TEXT_ENGINE_H__

#include <string>
#include <vector>

namespace cocos2d {
namespace textengine {

// How text is laid out. Sizes are in pixels (points at scale 1).
struct TextStyle {
    std::string fontName;   // family name ("Helvetica") or font file ("fonts/x.ttf")
    float fontSize = 12.0f;
    float boxWidth = 0.0f;  // > 0: wrap lines to this width and use it as the width
    float boxHeight = 0.0f; // > 0: fixed height (text clipped), 0: grows with the text
    int hAlign = 0;         // 0 left, 1 center, 2 right
    int vAlign = 0;         // 0 top, 1 center, 2 bottom
};

// Coverage bitmap, rows top to bottom, one byte per pixel.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;
};

// Size of the box the text is drawn in (whole pixels).
void measure(const std::string& utf8, const TextStyle& style, int* width, int* height);

// Lays out and draws the text; returns false when no font at all could be opened.
bool render(const std::string& utf8, const TextStyle& style, TextBitmap* out);

// Height of one line of text in the given font and size.
int lineHeight(const std::string& fontName, float fontSize);

// Maps a font file name that is not an existing path to a full path (the
// engine's file search). Installed by the label code; may be left unset.
typedef std::string (*FileResolver)(const std::string& name);
void setFileResolver(FileResolver resolver);

// Drops every cached face and glyph.
void purgeCache();

// Chinese line breaking: a closing mark (，。！？、；：）」』 and the ASCII , . ! ? ; : ) ] })
// never begins a line and an opening mark (（「『【《 and ASCII ( [ {) never ends one.
bool closesLine(unsigned int cp);
bool opensLine(unsigned int cp);
// True when a line may not break between the two code points.
bool breakForbidden(unsigned int before, unsigned int after);

// Splits UTF-8 into code points; malformed bytes become U+FFFD.
void decodeUtf8(const std::string& utf8, std::vector<unsigned int>* out);

} // namespace textengine
} // namespace cocos2d

#endif
