// The push button of the game's layouts: a control with a nine-patch background
// and a title per state, titled with effect labels that take the button's shadow,
// and a click sound when a touch ends inside it.
#ifndef __CCCONTROL_BUTTON_WITH_FX_H__
#define __CCCONTROL_BUTTON_WITH_FX_H__

#include <string>

#include "CCControl.h"
#include "CCScale9Sprite.h"

// Declared without their headers because this header uses them only through pointers; code that
// calls into one of them has to include the header that defines it.
NS_CC_BEGIN
class CCDictionary;
class CCSpriteFrame;
class CCString;
NS_CC_END

NS_CC_EXT_BEGIN

class CCControlButtonWithFX : public CCControl
{
public:
    // Construction takes two steps, as elsewhere in cocos2d-x: a constructor cannot report
    // failure, so init and the initWith... methods return a bool to check before the button is
    // used.
    CCControlButtonWithFX();
    virtual ~CCControlButtonWithFX();

    static CCControlButtonWithFX* create();
    virtual bool init();

    // Click sound: a ButtonFxSd in the node's sound-delegate slot, made on first need.
    virtual void setSoundFile(std::string file);
    virtual void executePlaySound(CCObject* sender);

    // Returning true claims the touch; cocos2d-x sends the moved, ended and cancelled calls of a
    // targeted touch just to a delegate that claimed it. Cancelled comes in place of ended when
    // the system takes the touch away, so whatever began sets up has to be undone on both paths.
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    virtual GLubyte getOpacity(void);
    virtual void setOpacity(GLubyte opacity);
    virtual void setEnabled(bool enabled);
    virtual void setSelected(bool selected);
    // Scales the button while pressed; the shown state follows the touch alone.
    virtual void setHighlighted(bool highlighted);
    virtual void needsLayout(void);

    // Hands out the stored pointer without retaining it; a caller that keeps the string beyond the
    // button's next change of title has to retain it.
    virtual CCString* getCurrentTitle() const { return m_currentTitle; }
    // Refers to the member itself, so a held reference shows later colours; copy it to keep the
    // present one. getTitleColorForState returns a copy instead.
    virtual const ccColor3B& getCurrentTitleColor() const { return m_currentTitleColor; }
    // Typed as a plain node so that different kinds of label can serve as title; code that needs
    // the text or font has to cast to the concrete label.
    virtual CCNode* getTitleLabel() const { return m_titleLabel; }
    virtual void setTitleLabel(CCNode* label);
    virtual CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    virtual void setBackgroundSprite(CCScale9Sprite* sprite);
    virtual CCSize getPreferredSize();
    virtual void setPreferredSize(CCSize size);
    virtual bool getZoomOnTouchDown();
    virtual void setZoomOnTouchDown(bool zoom);
    virtual CCPoint getLabelAnchorPoint();
    virtual void setLabelAnchorPoint(CCPoint anchor);
    // This is the live table: entries changed through it bypass setTitleForState. The same holds
    // for the other three table getters and their per-state setters.
    virtual CCDictionary* getTitleDispatchTable() const { return m_titleDispatchTable; }
    // A CCDictionary takes either integer or string keys, settled by its first insertion, so a
    // replacement table has to use the key kind that the per-state lookups use.
    virtual void setTitleDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleColorDispatchTable() const { return m_titleColorDispatchTable; }
    virtual void setTitleColorDispatchTable(CCDictionary* table);
    virtual CCDictionary* getTitleLabelDispatchTable() const { return m_titleLabelDispatchTable; }
    virtual void setTitleLabelDispatchTable(CCDictionary* table);
    virtual CCDictionary* getBackgroundSpriteDispatchTable() const { return m_backgroundSpriteDispatchTable; }
    virtual void setBackgroundSpriteDispatchTable(CCDictionary* table);
    virtual int getVerticalMargin() const { return m_marginV; }
    virtual int getHorizontalOrigin() const { return m_marginH; }
    // The horizontal value comes first here, while the fields and getters put the vertical one
    // first; m_marginH is read back through getHorizontalOrigin.
    virtual void setMargins(int marginH, int marginV);

    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    // Per-state lookups fall back to the normal state.
    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    virtual const ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fontName, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual void setTitleBMFontForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleBMFontForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);

    bool doesAdjustBackgroundImage() { return m_doesAdjustBackgroundImage; }
    void setAdjustBackgroundImage(bool adjust);
    bool isPushed() { return m_isPushed; }

    // Handed to effect-label titles at every layout (points; the label scales them).
    void setShadowColor(ccColor3B color);
    void setShadowBlur(float blur);
    void setShadowOffset(CCSize offset);
    const ccColor3B& getShadowColor() const { return m_shadowColor; }
    float getShadowBlur() const { return m_shadowBlur; }
    CCSize getShadowOffset() const { return m_shadowOffset; }

protected:
    // Inside, and not hidden by an invisible ancestor or outside an enclosing scroll view's view.
    bool acceptsTouch(CCTouch* touch);

    CCString* m_currentTitle;
    ccColor3B m_currentTitleColor;
    bool m_doesAdjustBackgroundImage;
    CCNode* m_titleLabel;
    CCScale9Sprite* m_backgroundSprite;
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown;
    CCPoint m_labelAnchorPoint;
    bool m_isPushed;
    bool m_bParentInited;
    ccColor3B m_shadowColor;
    float m_shadowBlur;
    CCSize m_shadowOffset;
    CCDictionary* m_titleDispatchTable;
    // CCDictionary values are CCObject pointers, so a bare ccColor3B cannot be stored; it needs a
    // wrapper object such as CCColor3bObject.
    CCDictionary* m_titleColorDispatchTable;
    CCDictionary* m_titleLabelDispatchTable;
    CCDictionary* m_backgroundSpriteDispatchTable;
    // Whole units: a fractional argument to setMargins is cut before it gets here, so 2.5 becomes
    // 2.
    int m_marginV;
    int m_marginH;
};

NS_CC_EXT_END

#endif
