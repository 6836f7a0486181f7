#ifndef __HTTP_RESPONSE_H__
#define __HTTP_RESPONSE_H__

#include <string>
#include <vector>

#include "network/HttpRequest.h"

NS_CC_EXT_BEGIN

/**
 * The result of one CCHttpRequest, handed to the request's callback on the
 * main thread. isSucceed() is true only when the transfer worked and the
 * status was 200; getResponseCode() holds the status (-1 without a reply).
 */
class CCHttpResponse : public cocos2d::CCObject
{
public:
    CCHttpResponse(CCHttpRequest* request)
        : _pHttpRequest(request)
        , _succeed(false)
        , _responseCode(-1)
    {
        if (_pHttpRequest)
            _pHttpRequest->retain();
    }
    virtual ~CCHttpResponse()
    {
        if (_pHttpRequest)
            _pHttpRequest->release();
    }

    /** Forbidden: logs and returns NULL (the object is not put into a pool). */
    cocos2d::CCObject* autorelease(void)
    {
        CCAssert(false, "CCHttpResponse is shared with the network thread; autorelease is forbidden");
        return NULL;
    }

    inline CCHttpRequest* getHttpRequest() { return _pHttpRequest; }
    inline bool isSucceed() { return _succeed; }
    inline std::vector<char>* getResponseData() { return &_responseData; }
    inline std::vector<char>* getResponseHeader() { return &_responseHeader; }
    inline int getResponseCode() { return _responseCode; }
    inline const char* getErrorBuffer() { return _errorBuffer.c_str(); }

    inline void setSucceed(bool value) { _succeed = value; }
    inline void setResponseData(std::vector<char>* data) { _responseData = *data; }
    inline void setResponseHeader(std::vector<char>* data) { _responseHeader = *data; }
    inline void setResponseCode(int value) { _responseCode = value; }
    inline void setErrorBuffer(const char* value) { _errorBuffer = value ? value : ""; }

protected:
    CCHttpRequest* _pHttpRequest;
    bool _succeed;
    std::vector<char> _responseData;
    std::vector<char> _responseHeader;
    int _responseCode;
    std::string _errorBuffer;
};

NS_CC_EXT_END

#endif // __HTTP_RESPONSE_H__
