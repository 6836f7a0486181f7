#ifndef __ZR_GIFTMONEYACTIVITYLAYER_H__
#define __ZR_GIFTMONEYACTIVITYLAYER_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d { namespace extension { class CCScrollView; } }
class ZR_ActivityLayerList;

// The gift-money page's scroller area: a vertical scroll view (child tag 10)
// over the list. The view takes no touches itself: the events hall feeds it.
class ZR_GiftMoneyActivityLayer : public cocos2d::CCLayer
{
public:
    // Autoreleased; null on failure.
    static ZR_GiftMoneyActivityLayer* create(cocos2d::CCSize size);

    virtual bool initWithSize(cocos2d::CCSize size);
    void reset();
    cocos2d::extension::CCScrollView* getScrollor();
    ZR_ActivityLayerList* getList() { return m_pList; }

protected:
    ZR_GiftMoneyActivityLayer();
    virtual ~ZR_GiftMoneyActivityLayer();

    ZR_ActivityLayerList* m_pList;
};

#endif
