#ifndef ZR_TESTS_EVENTS_PAGE_TEXTS_H
#define ZR_TESTS_EVENTS_PAGE_TEXTS_H

// The texts a page shows, for the suites that read pages by what they show.

#include "../Role/ScreenSizesTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rankdata {

// The non-empty texts of the labels shown under `root`, in tree order.
inline std::vector<std::string> shownTexts(cocos2d::CCNode* root)
{
    std::vector<cocos2d::CCLabelTTF*> labels;
    screensizes::collect<cocos2d::CCLabelTTF>(root, labels);
    std::vector<std::string> out;
    for (cocos2d::CCLabelTTF* label : labels)
        if (screensizes::shownUnder(label, root) && *label->getString())
            out.push_back(label->getString());
    return out;
}

inline bool shows(cocos2d::CCNode* root, const std::string& text)
{
    const std::vector<std::string> texts = shownTexts(root);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace rankdata

#endif
