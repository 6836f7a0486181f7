#ifndef __RICHBOX_H__
#define __RICHBOX_H__

#include "RbfParser.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

// Shows rich-text markup as labels. A scrollable box keeps the content
// record's width and height, clips to them and scrolls a taller text under
// the finger with inertia; a growing box takes the full height of its text,
// draws everything and takes no touches.
class RichBox : public cocos2d::CCLayer
{
public:
    RichBox();
    virtual ~RichBox();

    static RichBox* create();

    virtual bool init();
    virtual void visit();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchMoved(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void registerWithTouchDispatcher();

    virtual float getscrollDecayRatio();
    virtual void setscrollDecayRatio(float ratio);

    // The content record to fill before reparse.
    sRbfContent* getRbContent() { return parser.getRbfContent(); }
    RbfParser* getParser() { return &parser; }
    cocos2d::CCNode* getContentNode() { return contentNode; }
    float getMaxScroll() const { return maxScroll; }
    float getScrollSpeed() const { return scrollSpeed; }

    // Parses the content text again and rebuilds the labels.
    void reparse();
    // Sizes the box, scrolls back to the top and rebuilds the labels.
    void resetUi();
    void generateUi();
    // Removes every label.
    void clearCache();
    // Sum of row heights, each with the row gap below it.
    float calculateRealHeight();
    // Sum of the element widths of that row; 0 for no such row.
    float calculateRealWidth(int row);
    // Moves the text by dy within [0, maxScroll]; true when it rests strictly inside.
    bool contentMove(float dy);
    // One inertia step.
    void onTick(float dt);

    // The box in world coordinates.
    cocos2d::CCRect getViewRect();

protected:
    void beforeDraw();
    void afterDraw();

    float scrollDecayRatio;
    cocos2d::CCNode* contentNode;
    RbfParser parser;
    float maxScroll;
    float scrollSpeed;

private:
    bool m_bScissorRestored;
    cocos2d::CCRect m_parentScissorRect;
};

#endif
