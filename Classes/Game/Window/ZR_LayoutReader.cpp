/*
 * Reads a layout file into a node tree, fits its button texts and, when asked, hands out the
 * animation manager.
 */
#include "ZR_LayoutReader.h"

#include "ZR_LabelFit.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_window {

CCNode* readLayout(const char* file, CCObject* owner, CCBAnimationManager** timelines)
{
    CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
    CCNode* root = reader->readNodeGraphFromFile(file, owner);
    if (!root)
        CCLog("zr_log_ can't read the layout '%s'", file);
    else
        fitButtonTexts(root);  // no text of the layout runs past the button it names
    if (timelines)
    {
        *timelines = root ? reader->getAnimationManager() : nullptr;
        // The reader is released below, so the caller gets a reference of its own and has to
        // release it.
        if (*timelines)
            (*timelines)->retain();
    }
    reader->release();
    return root;
}

}  // namespace zr_window
