/*
 * Bridges the label-facing calls to the text engine: null strings become empty ones, a CCSize and
 * two alignments become a TextStyle, and results come back as float sizes or a coverage buffer.
 * The calls that measure or draw install the file resolver first, so fonts named by file are
 * looked up through CCFileUtils. The only state kept here is the flag saying that the resolver is
 * installed.
 */
#include "label_nodes/CCTextMeasure.h"
#include "label_nodes/CCLabelTTF.h"
#include "label_nodes/CCTextEngine.h"
#include "platform/CCFileUtils.h"

NS_CC_BEGIN

namespace {

std::string resolveFontFile(const std::string& name)
{
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
}

void installResolver()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        textengine::setFileResolver(&resolveFontFile);
    }
}

textengine::TextStyle makeStyle(const char* fontName, float fontSize, const CCSize& dims,
                                int hAlign, int vAlign)
{
    textengine::TextStyle st;
    st.fontName = fontName ? fontName : "";
    st.fontSize = fontSize;
    // A zero or negative dimension becomes 0, which the engine takes as no fixed size, so (200,
    // -5) wraps at 200 and grows in height.
    st.boxWidth = dims.width > 0 ? dims.width : 0;
    st.boxHeight = dims.height > 0 ? dims.height : 0;
    st.hAlign = hAlign;
    st.vAlign = vAlign;
    return st;
}

} // namespace

// ---- CCTextMeasure ----

CCSize CCTextMeasure::measureString(const char* text, const char* fontName, float fontSize,
                                    const CCSize& dimensions)
{
    installResolver();
    int w = 0, h = 0;
    textengine::measure(text ? text : "", makeStyle(fontName, fontSize, dimensions, 0, 0), &w, &h);
    return CCSizeMake((float)w, (float)h);
}

float CCTextMeasure::lineHeight(const char* fontName, float fontSize)
{
    installResolver();
    return (float)textengine::lineHeight(fontName ? fontName : "", fontSize);
}

bool CCTextMeasure::renderString(const char* text, const char* fontName, float fontSize,
                                 const CCSize& dimensions, CCTextAlignment hAlignment,
                                 CCVerticalTextAlignment vAlignment,
                                 std::vector<unsigned char>* coverage, int* width, int* height)
{
    installResolver();
    textengine::TextBitmap bm;
    bool ok = textengine::render(text ? text : "",
                                 makeStyle(fontName, fontSize, dimensions, (int)hAlignment, (int)vAlignment), &bm);
    // The outputs are written whatever ok says, and each pointer may be NULL.
    if (width) *width = bm.width;
    if (height) *height = bm.height;
    // Swapping hands the pixels over without a copy; whatever the caller's vector held before is
    // freed with bm.
    if (coverage) coverage->swap(bm.alpha);
    return ok;
}

bool CCTextMeasure::lineBreakForbidden(unsigned int before, unsigned int after)
{
    return textengine::breakForbidden(before, after);
}

void CCTextMeasure::purgeCachedFonts()
{
    textengine::purgeCache();
    ccPurgeLabelTextures();
}

NS_CC_END
