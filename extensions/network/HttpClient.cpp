/*
 * Moves HTTP transfers off the main thread and brings their results back. send() copies a request
 * into an HttpJob and queues it in pending; the worker's thread runs it through libcurl and moves
 * it to done; dispatchResponseCallbacks() takes it from there on a scheduler tick, fills the
 * response and calls the request's selector. The worker's mutex guards both queues, and a job
 * belongs to whichever side last took it off one. destroyInstance() has to join the thread before
 * it frees what the queues still hold.
 */
#include "network/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <strings.h>

#include <curl/curl.h>

#include "CCDirector.h"
#include "CCScheduler.h"
#include "network/HttpRedirectPolicy.h"

NS_CC_EXT_BEGIN

USING_NS_CC;

namespace {

// One queued transfer. The network thread reads the snapshot and writes the
// result; the CCObjects are touched on the main thread only.
struct HttpJob
{
    // The job owns one reference to each of these two; whoever deletes the job must have released
    // them or taken them over.
    CCHttpRequest* request;
    CCHttpResponse* response;

    CCHttpRequest::HttpRequestType type;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeout;
    long readTimeout;
    // Applies to the body and the headers separately, so one reply may hold up to twice this much.
    size_t maxReplySize;

    bool succeed;
    long code;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
    bool tooLarge;

    HttpJob()
        : request(NULL), response(NULL), type(CCHttpRequest::kHttpUnkown)
        , connectTimeout(0), readTimeout(0), maxReplySize(0), succeed(false), code(-1), tooLarge(false)
    {
    }
};

// Appends to the body or the headers while they stay within the job's bound;
// returning less than given makes libcurl end the transfer.
size_t append(HttpJob* job, std::vector<char>& out, const char* ptr, size_t n)
{
    // Subtracting the clamped size keeps the unsigned difference from wrapping. With a bound of
    // 100 and 90 bytes held, 10 more are taken, while 11 set tooLarge and end the transfer.
    if (n > job->maxReplySize - std::min(out.size(), job->maxReplySize)) {
        job->tooLarge = true;
        return 0;
    }
    out.insert(out.end(), ptr, ptr + n);
    return n;
}

size_t appendBody(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    HttpJob* job = static_cast<HttpJob*>(userdata);
    return append(job, job->data, ptr, size * nmemb);
}

// With redirects followed, libcurl passes the header lines of every hop here, so they all add up
// in one buffer and count towards the bound.
size_t appendHeader(char* ptr, size_t size, size_t nmemb, void* userdata)
{
    HttpJob* job = static_cast<HttpJob*>(userdata);
    return append(job, job->header, ptr, size * nmemb);
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    size_t n = strlen(prefix);
    return text.size() >= n && strncasecmp(text.c_str(), prefix, n) == 0;
}

CCHttpClient* s_pHttpClient = NULL;
std::once_flag s_curlInit;

} // namespace

// State shared by the main thread and the network thread. client and scheduler are set before the
// thread starts and stay unchanged while it runs, so the thread reads them without the lock.
struct CCHttpClientWorker
{
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<HttpJob*> pending;
    std::deque<HttpJob*> done;
    // Atomic because perform() polls it during a transfer without holding the mutex.
    std::atomic<bool> quit;
    CURLM* multi;
    std::thread thread;
    // the client's dispatcher, paused while no reply waits, and its scheduler
    CCObject* client;
    CCScheduler* scheduler;

    CCHttpClientWorker() : quit(false), multi(NULL), client(NULL), scheduler(NULL) {}

    void run()
    {
        for (;;) {
            HttpJob* job = NULL;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The predicate is tested under the mutex, so a job or a quit signalled before the
                // wait begins is not missed. On quit the remaining pending jobs stay queued for
                // destroyInstance() to free.
                wake.wait(lock, [this] { return quit.load() || !pending.empty(); });
                if (quit)
                    return;
                job = pending.front();
                pending.pop_front();
            }
            // Runs without the lock, so send() and the dispatcher never wait for a transfer.
            perform(job);
            std::lock_guard<std::mutex> lock(mutex);
            // Also reached by an aborted transfer, so each job the thread took is back in a queue
            // when the thread ends.
            done.push_back(job);
            scheduler->resumeTargetFromAnyThread(client);
        }
    }

    // Fills in the job's result fields. The early returns leave succeed false and code -1 as
    // constructed, so the job is still delivered as a failure with its error text.
    void perform(HttpJob* job)
    {
        const char* method = NULL;
        bool withBody = false;
        bool follow = false;
        switch (job->type) {
        case CCHttpRequest::kHttpGet: follow = true; break;
        case CCHttpRequest::kHttpPost: withBody = true; break;
        case CCHttpRequest::kHttpPut: method = "PUT"; withBody = true; break;
        case CCHttpRequest::kHttpDelete: method = "DELETE"; follow = true; break;
        default:
            job->error = "unknown request type";
            return;
        }

        CURL* curl = curl_easy_init();
        if (!curl) {
            job->error = "cannot start a transfer";
            return;
        }
        char errorBuffer[CURL_ERROR_SIZE];
        errorBuffer[0] = '\0';
        struct curl_slist* headerList = NULL;
        for (size_t i = 0; i < job->headers.size(); ++i) {
            const std::string& line = job->headers[i];
            if (line.find_first_of("\r\n") != std::string::npos)
                continue; // one header per line, never a smuggled one
            headerList = curl_slist_append(headerList, line.c_str());
        }

        curl_easy_setopt(curl, CURLOPT_URL, job->url.c_str());
        // Keeps libcurl from using signals for timeouts, which is unsafe in a process with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        // Once on https, redirects stay on https.
        bool secureOnly = httpRedirectsSecureOnly(job->url);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secureOnly ? "https" : "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, (long)(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                         secureOnly ? (long)CURLPROTO_HTTPS : (long)(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Zero or a negative value leaves libcurl's own default in place; for the whole transfer
        // that means no limit.
        if (job->connectTimeout > 0)
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, job->connectTimeout);
        if (job->readTimeout > 0)
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, job->readTimeout);
        // A declared length over the bound is refused before the body comes.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, (curl_off_t)std::min<size_t>(job->maxReplySize, INT64_MAX));
        // A reply that declares no length gets past the size check above, so the callbacks also
        // count the bytes as they arrive.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, job);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, job);
        if (headerList)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
        if (follow) {
            curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        }
        if (method)
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
        if (withBody) {
            if (!method)
                curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying, so the job's body must stay unchanged
            // until the transfer ends. An empty body passes "" because NULL would make libcurl ask
            // a read callback for data. For PUT these options supply the body and the custom
            // method replaces the verb POST.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job->body.empty() ? "" : &job->body.front());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, (long)job->body.size());
        }

        CURLcode result = CURLE_OK;
        bool finished = false;
        curl_multi_add_handle(multi, curl);
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == curl) {
                    result = msg->data.result;
                    finished = true;
                }
            }
            // Tested before quit, so a transfer that has just completed keeps its real result.
            if (finished || running == 0)
                break;
            if (quit) {
                result = CURLE_ABORTED_BY_CALLBACK;
                snprintf(errorBuffer, sizeof(errorBuffer), "the HTTP client was shut down");
                break;
            }
            // Sleeps until there is socket activity, a libcurl timeout, a second has passed or
            // destroyInstance() calls curl_multi_wakeup().
            curl_multi_poll(multi, NULL, 0, 1000, NULL);
        }
        // The easy handle must leave the multi handle before it is cleaned up. The multi handle
        // lives on and can reuse its open connections for the next job.
        curl_multi_remove_handle(multi, curl);

        long code = -1;
        // libcurl reports 0 when no status line was received; callers see -1 for that.
        if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
            code = -1;
        job->code = code;
        // Only 200 counts. A complete 404 reply gives succeed false, code 404 and an empty error,
        // and its body is still handed on; 201 and 204 are treated the same way.
        job->succeed = result == CURLE_OK && code == 200;
        // Checked first because a callback that refuses data surfaces only as a general write
        // error. The swaps free the memory at once, where clear() would keep the capacity.
        if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            // Nothing of an oversized reply is handed on.
            job->error = "reply larger than " + std::to_string(job->maxReplySize) + " bytes";
            std::vector<char>().swap(job->data);
            std::vector<char>().swap(job->header);
        } else if (result != CURLE_OK) {
            job->error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(result);
        }

        // libcurl uses the header list in place, so it can be freed only after the transfer.
        curl_slist_free_all(headerList);
        curl_easy_cleanup(curl);
    }
};

// The colon is part of the prefix, so the whole scheme has to match: "HTTPS:" passes and "http:"
// does not.
bool httpRedirectsSecureOnly(const std::string& url)
{
    return startsWithNoCase(url, "https:");
}

CCHttpClient* CCHttpClient::getInstance()
{
    if (!s_pHttpClient) {
        s_pHttpClient = new CCHttpClient();
        s_pHttpClient->init();
    }
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance()
{
    CCHttpClient* client = s_pHttpClient;
    if (!client)
        return;
    // Cleared first, so a later getInstance() builds a new client instead of returning this one.
    s_pHttpClient = NULL;
    if (client->_scheduled) {
        client->_scheduled = false;
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), client);
    }
    // Stop the thread and drop undelivered work now, even if the scheduler still holds the client.
    CCHttpClientWorker* worker = client->_worker;
    // A dispatcher call that still reaches this client finds no worker and returns.
    client->_worker = NULL;
    if (worker) {
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            // Set under the mutex so that it cannot fall between the thread's predicate test and
            // its sleep.
            worker->quit = true;
        }
        worker->wake.notify_all();
        if (worker->multi)
            curl_multi_wakeup(worker->multi);
        if (worker->thread.joinable())
            worker->thread.join();
        // and the wake-up the thread may have left
        worker->scheduler->unscheduleAllForTarget(client);
        worker->scheduler->release();
        // The thread has been joined, so the queues need no lock here. A transfer that was cut
        // short is in done.
        std::deque<HttpJob*> left;
        left.insert(left.end(), worker->pending.begin(), worker->pending.end());
        left.insert(left.end(), worker->done.begin(), worker->done.end());
        for (size_t i = 0; i < left.size(); ++i) {
            left[i]->response->release();
            left[i]->request->release();
            delete left[i];
        }
        if (worker->multi)
            curl_multi_cleanup(worker->multi);
        delete worker;
    }
    client->release();
}

CCHttpClient::CCHttpClient()
    : _timeoutForConnect(30)
    , _timeoutForRead(60)
    , _maxResponseSize(kDefaultMaxResponseSize)
    , _worker(NULL)
    , _scheduled(false)
{
}

CCHttpClient::~CCHttpClient()
{
}

bool CCHttpClient::init(void)
{
    // Runs once per process, even when the client is destroyed and created again.
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return true;
}

bool CCHttpClient::lazyInitThreadSemphore()
{
    if (_worker)
        return true;
    CCHttpClientWorker* worker = new CCHttpClientWorker();
    worker->multi = curl_multi_init();
    if (!worker->multi) {
        delete worker;
        CCLog("CCHttpClient: cannot start libcurl");
        return false;
    }
    // Not retained: destroyInstance() joins the thread before it releases the client.
    worker->client = this;
    worker->scheduler = CCDirector::sharedDirector()->getScheduler();
    worker->scheduler->retain();
    // Started last, because run() uses the fields set above without locking.
    worker->thread = std::thread(&CCHttpClientWorker::run, worker);
    _worker = worker;
    return true;
}

void CCHttpClient::send(CCHttpRequest* request)
{
    if (!request)
        return;
    if (!lazyInitThreadSemphore())
        return;
    if (!_scheduled) {
        _scheduled = true;
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CCHttpClient::dispatchResponseCallbacks), this, 0, false);
    }

    // Everything the thread needs is copied, so later changes to the request or the client's
    // timeouts do not affect a queued transfer.
    HttpJob* job = new HttpJob();
    request->retain();
    job->request = request;
    job->response = new CCHttpResponse(request);
    job->type = request->getRequestType();
    job->url = request->getUrl();
    if (request->getRequestDataSize() > 0)
        job->body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job->headers = request->getHeaders();
    job->connectTimeout = _timeoutForConnect;
    job->readTimeout = _timeoutForRead;
    job->maxReplySize = _maxResponseSize;
    {
        std::lock_guard<std::mutex> lock(_worker->mutex);
        _worker->pending.push_back(job);
    }
    _worker->wake.notify_one();
}

void CCHttpClient::dispatchResponseCallbacks(float delta)
{
    (void)delta;
    if (!_worker)
        return;
    HttpJob* job = NULL;
    bool empty = true;
    {
        std::lock_guard<std::mutex> lock(_worker->mutex);
        if (!_worker->done.empty()) {
            job = _worker->done.front();
            _worker->done.pop_front();
        }
        // With two replies waiting, the first tick delivers one and stays active; the second
        // delivers the other and pauses.
        empty = _worker->done.empty();
    }
    // No reply waits: paused until the network thread has the next.
    if (empty)
        CCDirector::sharedDirector()->getScheduler()->pauseTarget(this);
    if (!job)
        return;

    CCHttpResponse* response = job->response;
    CCHttpRequest* request = job->request;
    response->setSucceed(job->succeed);
    response->setResponseCode((int)job->code);
    response->setResponseData(&job->data);
    response->setResponseHeader(&job->header);
    response->setErrorBuffer(job->error.c_str());
    if (!job->succeed) {
        // One line per failed request: its tag and its address without the query
        // (which may carry account names and keys).
        std::string address = request->getUrl();
        address = address.substr(0, address.find('?'));
        std::string tag = request->getTag();
        if (!tag.empty()) tag = "\"" + tag + "\" ";
        if (!job->error.empty())
            CCLog("http: %s%s failed: %s", tag.c_str(), address.c_str(), job->error.c_str());
        else
            CCLog("http: %s%s failed: status %ld", tag.c_str(), address.c_str(), job->code);
    }
    // The response setters copied the data, and the two references live on in the local pointers.
    delete job;

    // The callback may destroy this client: nothing below touches it.
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector)
        (target->*selector)(this, response);
    // Released after the callback, since the request keeps its target alive; a callback that needs
    // either object longer must retain it.
    response->release();
    request->release();
}

NS_CC_EXT_END
