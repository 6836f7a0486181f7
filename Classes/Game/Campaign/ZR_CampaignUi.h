#ifndef __ZR_CAMPAIGNUI_H__
#define __ZR_CAMPAIGNUI_H__

// Small helpers shared by the campaign screens: layout members bound by name
// (a node of another class binds as null), the nearest ancestor of a class,
// and layout reading.

#include <cstring>

#include "base_nodes/CCNode.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

namespace cocos2d { namespace extension { class CCBAnimationManager; } }

namespace zr_campaign {

using zr_window::bind;

// The nearest node of class T from `node` upwards (the node itself included), or null.
template <class T>
T* findAncestor(cocos2d::CCNode* node)
{
    for (cocos2d::CCNode* n = node; n; n = n->getParent())
    {
        if (T* found = dynamic_cast<T*>(n))
            return found;
    }
    return nullptr;
}

using zr_window::readLayout;

// Sets the text of a label node (any label class); null is ignored.
void setText(cocos2d::CCNode* label, const char* text);

}  // namespace zr_campaign

#endif

#ifndef __ZR_CAMPAIGNUI_TIERS__
#define __ZR_CAMPAIGNUI_TIERS__
namespace cocos2d { class CCArray; }
class ZR_ChapterData;

namespace zr_campaign {

// The campaign manager's tier functions chosen by tier code (0 normal, 13
// hard, any other value advance).
ZR_ChapterData* chapterOf(int tier, unsigned short chapterId);
cocos2d::CCArray* chaptersOf(int tier);
cocos2d::CCArray* dungeonsOf(int tier, unsigned short chapterId);
unsigned short nowDungeonOf(int tier);
void setNowDungeonOf(int tier, unsigned short id);
unsigned short nowChapterOf(int tier);
void setNowChapterOf(int tier, unsigned short id);

}  // namespace zr_campaign
#endif
