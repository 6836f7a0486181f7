#ifndef __CC_STAGE_ENTRY_H__
#define __CC_STAGE_ENTRY_H__

namespace cocos2d {

class CCNode;

// The node now entering the stage on its own (added to a parent already on the
// stage), while its onEnter runs; null while nodes enter with their parent.
CCNode* ccNodeJoiningStage();

}  // namespace cocos2d

#endif
