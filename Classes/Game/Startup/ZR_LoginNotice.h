#ifndef __ZR_LOGINNOTICE_H__
#define __ZR_LOGINNOTICE_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { class CCScene; }

// The notice board shown when the role's data has been loaded.
class ZR_LoginNotice : public cocos2d::CCLayer
{
public:
    // A new scene holding a new board.
    static cocos2d::CCScene* scene();
    static ZR_LoginNotice* create();
};

#endif
