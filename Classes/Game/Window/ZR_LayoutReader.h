#ifndef __ZR_LAYOUTREADER_H__
#define __ZR_LAYOUTREADER_H__

namespace cocos2d { class CCNode; class CCObject; namespace extension { class CCBAnimationManager; } }

namespace zr_window {

// Reads a layout with `owner` (which binds its members and selectors; may be
// null) through the shared node loader library, so loaders registered there
// apply. Its animation manager is handed out retained when `timelines` is
// given (null on failure). Null (logged) when the file cannot be read.
cocos2d::CCNode* readLayout(const char* file, cocos2d::CCObject* owner,
                            cocos2d::extension::CCBAnimationManager** timelines = nullptr);

}  // namespace zr_window

#endif
