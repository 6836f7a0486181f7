#ifndef __ZR_LAYERCIRECLECHANGE_H__
#define __ZR_LAYERCIRECLECHANGE_H__

#include "Game/Window/ZR_LayerWindow.h"

class ZR_CirlreCell;
namespace cocos2d { class CCArray; class CCSprite; class CCTouch; class CCEvent; }

// A ring carousel: its items stand on a horizontal ring seen from the front,
// the front one largest and on top, those on the far half hidden. A swipe
// turns the ring one slot at a time in fixed steps, a flick keeps turning it
// while its speed decays; the item at the front after a turn is the chosen
// one. Drawing is clipped to the layer's rectangle. Items that are box offer
// cards get their buttons enabled only while at the front at rest, and the two
// marker sprites show the front card's neighbours.
class ZR_LayerCireCleChange : public ZR_LayerWindow
{
public:
    ZR_LayerCireCleChange();
    virtual ~ZR_LayerCireCleChange();

    // `begin` is the index of the item put at the front (clamped into the
    // array); the markers are not owned. Autoreleased; null for no items.
    static ZR_LayerCireCleChange* creat(const cocos2d::CCSize& size, int begin, cocos2d::CCArray* items,
                                        cocos2d::CCSprite* left, cocos2d::CCSprite* right);

    virtual bool getTouchMoved() { return m_bTouchMoved; }
    virtual void setTouchMoved(bool moved) { m_bTouchMoved = moved; }
    virtual int getSpeed() { return m_nSpeed; }
    virtual void setSpeed(int speed) { m_nSpeed = speed; }
    virtual float getCirleb() { return m_fCirleb; }
    virtual void setCirleb(float cirleb) { m_fCirleb = cirleb; }
    virtual bool init(cocos2d::CCSize size, int begin, cocos2d::CCArray* items, cocos2d::CCSprite* left,
                      cocos2d::CCSprite* right);
    virtual void beforeDraw();
    virtual void afterDraw();

    virtual void visit();
    virtual void registerWithTouchDispatcher();
    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    // A cancelled touch ends like a lifted one.
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    // The item at the front.
    cocos2d::CCNode* getChoose();
    // Starts a one-slot turn in the direction of dx's sign unless one runs.
    void moveDis(float dx);
    // Starts a one-slot turn (none for dx 0).
    void moveCards(float dx);
    void changeTick(float dt);
    // Shows the front card's neighbours on the markers.
    void onChangeOver();
    void deaccelerateScrolling(float dt);
    // The layer's rectangle on the screen.
    cocos2d::CCRect getViewRect();
    static float convertDistanceFromPointToInch(float points);
    void setIsSwallowsTouches(bool swallows) { m_bIsSwallowsTouches = swallows; }

    bool isMoving() const { return m_bMoving; }
    bool isDragging() const { return m_bDragging; }
    int getCount() const { return m_nCount; }
    unsigned int followedTouches() const;
    const cocos2d::CCPoint& getTouchPoint() const { return m_tTouchPoint; }
    const cocos2d::CCPoint& getScrollDistance() const { return m_tScrollDistance; }
    ZR_CirlreCell* getChooseCell() { return m_pChoose; }

    // Sprite sheet of the marker frames.
    static const char* const kMarkerSheet;
    // The marker frame of a box offer id.
    static const char* markerFrame(unsigned short offerID);

private:
    // Position, z order and scale of a slot at angle t.
    void place(ZR_CirlreCell* cell, float t);
    void enableFront(bool enable);

    int m_nBeginIndex;
    int m_nCount;
    float m_fAngleStep;
    float m_fRadiusX;
    float m_fStartAngle;
    ZR_CirlreCell* m_pChoose;
    bool m_bForward;
    cocos2d::CCArray* m_pTouches;
    bool m_bDragging;
    cocos2d::CCPoint m_tTouchPoint;
    cocos2d::CCPoint m_tScrollDistance;
    bool m_bMoving;
    float m_fTicks;
    int m_nDepthFactor;
    bool m_bIsSwallowsTouches;
    float m_fInterval;
    cocos2d::CCSprite* m_pSpriteLeft;
    cocos2d::CCSprite* m_pSpriteRight;
    bool m_bTouchMoved;
    int m_nSpeed;
    float m_fCirleb;
    bool m_bScissorRestored;
    cocos2d::CCRect m_tParentScissorRect;
};

#endif
