#ifndef __CCHTTPCLIENT_H__
#define __CCHTTPCLIENT_H__

#include "network/HttpRequest.h"
#include "network/HttpResponse.h"

NS_CC_EXT_BEGIN

struct CCHttpClientWorker;

/**
 * Asynchronous HTTP over libcurl. Requests run one at a time in order of
 * send() on one network thread started with the first request; each reply is
 * delivered on the main thread by the director's scheduler, one per frame, as
 * (target->*selector)(client, response); while none waits the dispatcher is
 * paused, and the network thread resumes it with the next reply.
 *
 * Only http and https addresses are fetched; TLS peers are verified against
 * the system's certificate authorities. A GET or DELETE follows redirects: an
 * https request only to https addresses, an http request to http or https.
 * A reply whose body or headers exceed the size bound fails (error "reply
 * larger than N bytes", logged) and hands on no data. destroyInstance()
 * aborts a transfer in progress and drops undelivered replies without
 * calling their callbacks.
 */
class CCHttpClient : public cocos2d::CCObject
{
public:
    static CCHttpClient* getInstance();
    static void destroyInstance();

    /** Queues request (retained until its callback has run). */
    void send(CCHttpRequest* request);

    /** Seconds allowed to connect (default 30). */
    inline void setTimeoutForConnect(int value) { _timeoutForConnect = value; }
    inline int getTimeoutForConnect() { return _timeoutForConnect; }
    /** Seconds allowed for the whole transfer (default 60). */
    inline void setTimeoutForRead(int value) { _timeoutForRead = value; }
    inline int getTimeoutForRead() { return _timeoutForRead; }
    /** Largest reply body (and, apart, headers) in bytes taken into memory,
     *  for requests sent from now on (default 64 MB); 0 is ignored. */
    static constexpr size_t kDefaultMaxResponseSize = 64u * 1024u * 1024u;
    inline void setMaxResponseSize(size_t bytes) { if (bytes > 0) _maxResponseSize = bytes; }
    inline size_t getMaxResponseSize() { return _maxResponseSize; }

private:
    CCHttpClient();
    virtual ~CCHttpClient();
    bool init(void);
    bool lazyInitThreadSemphore();
    void dispatchResponseCallbacks(float delta);

    int _timeoutForConnect;
    int _timeoutForRead;
    size_t _maxResponseSize;
    CCHttpClientWorker* _worker;
    bool _scheduled;
};

NS_CC_EXT_END

#endif // __CCHTTPCLIENT_H__
