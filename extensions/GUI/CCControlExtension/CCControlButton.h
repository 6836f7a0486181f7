/*
 * Declares a touch button that keeps one set of look settings per control state and shows the set
 * for the current state. The dispatch tables hold what each state should show, while
 * m_currentTitle, m_currentTitleColor, m_titleLabel and m_backgroundSprite hold what needsLayout
 * last picked from them. Change a look through the ForState setters, after an init or create call
 * has made the tables; the margins, the preferred size and the adjust flag decide how large the
 * result is.
 */
#ifndef __CCCONTROL_BUTTON_H__
#define __CCCONTROL_BUTTON_H__

#include <string>
#include "CCControl.h"
#include "CCScale9Sprite.h"
#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"

NS_CC_BEGIN
class CCSpriteFrame;
NS_CC_END

NS_CC_EXT_BEGIN

#define CCControlButtonMarginLR 8  // left and right
#define CCControlButtonMarginTB 2  // top and bottom

/** A button with a title, a title colour, a label and a background per state. */
class CCControlButton : public CCControl
{
public:
    CCControlButton();
    virtual ~CCControlButton();

    virtual void needsLayout(void);

    virtual void setEnabled(bool enabled);
    virtual void setSelected(bool enabled);
    virtual void setHighlighted(bool enabled);

protected:
    // The macro makes only a getter, so needsLayout does the retain and release of the string by
    // hand.
    CC_SYNTHESIZE_READONLY(CCString*, m_currentTitle, CurrentTitle);
    CC_SYNTHESIZE_READONLY_PASS_BY_REF(ccColor3B, m_currentTitleColor, CurrentTitleColor);
    bool m_doesAdjustBackgroundImage;
    // The label on show, replaced at each layout by the one from the table. A label passed to
    // setTitleLabel alone is dropped at the next layout, so register it with
    // setTitleLabelForState.
    CC_SYNTHESIZE_RETAIN(CCNode*, m_titleLabel, TitleLabel);
    CC_SYNTHESIZE_RETAIN(CCScale9Sprite*, m_backgroundSprite, BackgroundSprite);
    // 0 x 0 means none: the background then follows the title.
    CC_PROPERTY(CCSize, m_preferredSize, PreferredSize);
    CC_PROPERTY(bool, m_zoomOnTouchDown, ZoomOnTouchDown);
    CC_PROPERTY(CCPoint, m_labelAnchorPoint, LabelAnchorPoint);

    bool m_isPushed;
    // False until the init method has accepted its parts; needsLayout does nothing while it is
    // false.
    bool m_bParentInited;

public:
    /** YES by default: the background is sized to the title plus the margins. */
    bool doesAdjustBackgroundImage();
    void setAdjustBackgroundImage(bool adjustBackgroundImage);

    virtual GLubyte getOpacity(void);
    virtual void setOpacity(GLubyte var);
    virtual const ccColor3B& getColor(void);
    virtual void setColor(const ccColor3B&);

    // True from an accepted touch down until its end or cancel, also while the finger is outside
    // the button.
    bool isPushed() { return m_isPushed; }

    // Keys are the state values cast to intptr_t. Objects are cast back without a type check, so
    // this table may hold only CCString, and the three that follow only CCColor3bObject, CCNode
    // and CCScale9Sprite, in that order.
    CC_SYNTHESIZE_RETAIN(CCDictionary*, m_titleDispatchTable, TitleDispatchTable);
    CC_SYNTHESIZE_RETAIN(CCDictionary*, m_titleColorDispatchTable, TitleColorDispatchTable);
    CC_SYNTHESIZE_RETAIN(CCDictionary*, m_titleLabelDispatchTable, TitleLabelDispatchTable);
    CC_SYNTHESIZE_RETAIN(CCDictionary*, m_backgroundSpriteDispatchTable, BackgroundSpriteDispatchTable);
    CC_SYNTHESIZE_READONLY(int, m_marginV, VerticalMargin);
    CC_SYNTHESIZE_READONLY(int, m_marginH, HorizontalOrigin);

    virtual void setMargins(int marginH, int marginV);

public:
    virtual bool init();
    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    static CCControlButton* create(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);
    static CCControlButton* create(CCScale9Sprite* sprite);
    static CCControlButton* create();

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    /** The button's own click sound; empty: the default click. */
    virtual void setSoundFile(std::string path);
    /** Plays the button's click. */
    virtual void executePlaySound(CCObject* sender);

    /** The state's title, else the normal state's (NULL if none). */
    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    virtual const ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual void setTitleBMFontForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleBMFontForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);
};

NS_CC_EXT_END

#endif
