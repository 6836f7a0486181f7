#ifndef __CCINSTANT_ACTION_H__
#define __CCINSTANT_ACTION_H__

#include "actions/CCAction.h"

NS_CC_BEGIN

/** An action that does its work in a single step. */
class CC_DLL CCActionInstant : public CCFiniteTimeAction
{
public:
    CCActionInstant();
    virtual ~CCActionInstant() {}

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual bool isDone(void);
    virtual void step(float dt);
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
};

/** Makes the target visible. */
class CC_DLL CCShow : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCShow* create();
};

/** Hides the target. */
class CC_DLL CCHide : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCHide* create();
};

/** Toggles the target's visibility. */
class CC_DLL CCToggleVisibility : public CCActionInstant
{
public:
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCToggleVisibility* create();
};

/** Removes the target from its parent. */
class CC_DLL CCRemoveSelf : public CCActionInstant
{
public:
    CCRemoveSelf() : m_bIsNeedCleanUp(true) {}

    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

    static CCRemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);

protected:
    bool m_bIsNeedCleanUp;
};

/** Flips a sprite horizontally. */
class CC_DLL CCFlipX : public CCActionInstant
{
public:
    CCFlipX() : m_bFlipX(false) {}

    static CCFlipX* create(bool x);

    bool initWithFlipX(bool x);
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

protected:
    bool m_bFlipX;
};

/** Flips a sprite vertically. */
class CC_DLL CCFlipY : public CCActionInstant
{
public:
    CCFlipY() : m_bFlipY(false) {}

    static CCFlipY* create(bool y);

    bool initWithFlipY(bool y);
    virtual void update(float time);
    virtual CCFiniteTimeAction* reverse(void);
    virtual CCObject* copyWithZone(CCZone* pZone);

protected:
    bool m_bFlipY;
};

/** Puts the target at a position. */
class CC_DLL CCPlace : public CCActionInstant
{
public:
    CCPlace() {}

    static CCPlace* create(const CCPoint& pos);

    bool initWithPosition(const CCPoint& pos);
    virtual void update(float time);
    virtual CCObject* copyWithZone(CCZone* pZone);

protected:
    CCPoint m_tPosition;
};

/** Calls a member function of a selector target, which it retains until it is destroyed. */
class CC_DLL CCCallFunc : public CCActionInstant
{
public:
    CCCallFunc()
        : m_pSelectorTarget(NULL), m_nScriptHandler(0)
        , m_pCallFunc(NULL), m_pCallFuncN(NULL), m_pCallFuncND(NULL), m_pCallFuncO(NULL) {}
    virtual ~CCCallFunc();

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);

    virtual bool initWithTarget(CCObject* pSelectorTarget);

    //! calls the selector
    virtual void execute();

    virtual void update(float time);
    CCObject* copyWithZone(CCZone* pZone);

    inline CCObject* getTargetCallback() { return m_pSelectorTarget; }
    inline void setTargetCallback(CCObject* pSel)
    {
        if (pSel != m_pSelectorTarget)
        {
            CC_SAFE_RETAIN(pSel);
            CC_SAFE_RELEASE(m_pSelectorTarget);
            m_pSelectorTarget = pSel;
        }
    }

    inline int getScriptHandler() { return m_nScriptHandler; }

protected:
    CCObject* m_pSelectorTarget;
    int m_nScriptHandler;

    // one of them is set, by the class that calls it
    SEL_CallFunc m_pCallFunc;
    SEL_CallFuncN m_pCallFuncN;
    SEL_CallFuncND m_pCallFuncND;
    SEL_CallFuncO m_pCallFuncO;
};

/** Calls a member function with the node that runs the action. */
class CC_DLL CCCallFuncN : public CCCallFunc
{
public:
    CCCallFuncN() {}
    virtual ~CCCallFuncN() {}

    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);

    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();
};

/** Calls a member function with the node that runs the action and a data pointer. */
class CC_DLL CCCallFuncND : public CCCallFuncN
{
public:
    CCCallFuncND() : m_pData(NULL) {}

    static CCCallFuncND* create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);

    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();

protected:
    void* m_pData;
};

/** Calls a member function with an object, which it retains. */
class CC_DLL CCCallFuncO : public CCCallFunc
{
public:
    CCCallFuncO();
    virtual ~CCCallFuncO();

    static CCCallFuncO* create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);

    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject);
    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual void execute();

    inline CCObject* getObject() { return m_pObject; }
    inline void setObject(CCObject* pObj)
    {
        if (pObj != m_pObject)
        {
            CC_SAFE_RELEASE(m_pObject);
            m_pObject = pObj;
            CC_SAFE_RETAIN(m_pObject);
        }
    }

protected:
    CCObject* m_pObject;
};

NS_CC_END

#endif // __CCINSTANT_ACTION_H__
