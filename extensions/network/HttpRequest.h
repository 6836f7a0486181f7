#ifndef __HTTP_REQUEST_H__
#define __HTTP_REQUEST_H__

#include <string>
#include <vector>

#include "ccMacros.h"
#include "cocoa/CCObject.h"

NS_CC_EXT_BEGIN

class CCHttpClient;
class CCHttpResponse;
typedef void (cocos2d::CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) (cocos2d::extension::SEL_HttpResponse)(&_SELECTOR)

/**
 * One HTTP request. Create with new, hand it to CCHttpClient::send() and then
 * release() it; it must not be autoreleased (it is shared with the network
 * thread). The callback target is retained until the request goes away.
 */
class CCHttpRequest : public cocos2d::CCObject
{
public:
    typedef enum {
        kHttpGet,
        kHttpPost,
        kHttpPut,
        kHttpDelete,
        kHttpUnkown,
    } HttpRequestType;

    CCHttpRequest()
        : _requestType(kHttpUnkown)
        , _pTarget(NULL)
        , _pSelector(NULL)
        , _pUserData(NULL)
    {
    }
    virtual ~CCHttpRequest()
    {
        if (_pTarget)
            _pTarget->release();
    }

    /** Forbidden: logs and returns NULL (the object is not put into a pool). */
    cocos2d::CCObject* autorelease(void)
    {
        CCAssert(false, "CCHttpRequest is shared with the network thread; autorelease is forbidden");
        return NULL;
    }

    inline void setRequestType(HttpRequestType type) { _requestType = type; }
    inline HttpRequestType getRequestType() { return _requestType; }

    inline void setUrl(const char* url) { _url = url ? url : ""; }
    inline const char* getUrl() { return _url.c_str(); }

    inline void setRequestData(const char* buffer, unsigned int len)
    {
        if (buffer && len)
            _requestData.assign(buffer, buffer + len);
        else
            _requestData.clear();
    }
    inline char* getRequestData() { return _requestData.empty() ? NULL : &_requestData.front(); }
    inline int getRequestDataSize() { return (int)_requestData.size(); }

    inline void setTag(const char* tag) { _tag = tag ? tag : ""; }
    inline const char* getTag() { return _tag.c_str(); }

    /** Never freed by the engine. */
    inline void setUserData(void* pUserData) { _pUserData = pUserData; }
    inline void* getUserData() { return _pUserData; }

    /** The deprecated form: the selector is called as (target->*sel)(client, response). */
    inline void setResponseCallback(cocos2d::CCObject* pTarget, cocos2d::SEL_CallFuncND pSelector)
    {
        setResponseCallback(pTarget, (SEL_HttpResponse)pSelector);
    }
    inline void setResponseCallback(cocos2d::CCObject* pTarget, SEL_HttpResponse pSelector)
    {
        if (pTarget)
            pTarget->retain();
        if (_pTarget)
            _pTarget->release();
        _pTarget = pTarget;
        _pSelector = pSelector;
    }
    inline cocos2d::CCObject* getTarget() { return _pTarget; }

    class _prxy
    {
    public:
        _prxy(SEL_HttpResponse cb) : _cb(cb) {}
        ~_prxy() {}
        operator SEL_HttpResponse() const { return _cb; }
        operator cocos2d::SEL_CallFuncND() const { return (cocos2d::SEL_CallFuncND)_cb; }

    protected:
        SEL_HttpResponse _cb;
    };
    inline _prxy getSelector() { return _prxy(_pSelector); }

    /** Header lines such as "Content-Type: application/json". */
    inline void setHeaders(std::vector<std::string> pHeaders) { _headers = pHeaders; }
    inline std::vector<std::string> getHeaders() { return _headers; }

protected:
    HttpRequestType _requestType;
    std::string _url;
    std::vector<char> _requestData;
    std::string _tag;
    cocos2d::CCObject* _pTarget;
    SEL_HttpResponse _pSelector;
    void* _pUserData;
    std::vector<std::string> _headers;
};

NS_CC_EXT_END

#endif // __HTTP_REQUEST_H__
