#ifndef __ZR_NODEUPDATEGERLIST_H__
#define __ZR_NODEUPDATEGERLIST_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; }

// The picker of level-up food: the generals chosen to be fed.
class ZR_NodeUpdateGerList : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeUpdateGerList* create();
    virtual bool init();
    // The GerData records picked as food (retained by the array).
    cocos2d::CCArray* getSoldList() { return m_pSoldList; }

protected:
    ZR_NodeUpdateGerList();
    virtual ~ZR_NodeUpdateGerList();
    cocos2d::CCArray* m_pSoldList;
};

#endif
