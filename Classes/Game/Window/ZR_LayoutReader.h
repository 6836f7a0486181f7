#ifndef __ZR_LAYOUTREADER_H__
#define __ZR_LAYOUTREADER_H__

namespace cocos2d { class CCNode; class CCObject; namespace extension { class CCBAnimationManager; } }

namespace zr_window {

// Reads a layout with `owner`; its animation manager is handed out retained
// when `timelines` is given. Null (logged) when the file cannot be read.
cocos2d::CCNode* readLayout(const char* file, cocos2d::CCObject* owner,
                            cocos2d::extension::CCBAnimationManager** timelines = nullptr);

}  // namespace zr_window

#endif
