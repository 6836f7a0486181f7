/*
 * Plays a store that answers inside the call, from scripted state. A payment makes one shared
 * transaction, delivers it as purchasing, then changes that same object to its scripted end and
 * delivers it again. Observers are kept as raw pointers, so one must be removed before it is
 * destroyed. Finishing a transaction is left to the caller and recorded by id.
 */
#include "PaymentQueue.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

PaymentQueue* PaymentQueue::defaultQueue()
{
    static PaymentQueue s_queue;
    return &s_queue;
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer)
{
    // Null and repeated observers are ignored, so an observer hears a delivery once however often
    // it was added.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void PaymentQueue::requestProducts(const std::vector<std::string>& identifiers, ProductsRequestDelegate* delegate)
{
    if (!delegate) return;
    // A scripted failure wins over the product list: the delegate gets only the error and no
    // identifiers are looked up.
    if (!m_requestFailure.empty()) {
        delegate->productsRequestFailed(m_requestFailure);
        return;
    }
    std::vector<StoreProduct> found;
    std::vector<std::string> invalid;
    for (const std::string& id : identifiers) {
        bool known = false;
        for (const StoreProduct& p : m_products) {
            if (p.identifier == id) {
                found.push_back(p);
                known = true;
                // Stops at the first product with this identifier, so duplicates in the script
                // give one answer; an identifier asked for twice is answered twice.
                break;
            }
        }
        if (!known) invalid.push_back(id);
    }
    delegate->productsResponse(found, invalid);
}

void PaymentQueue::addPayment(const StoreProduct& product)
{
    m_payments.push_back(product.identifier);
    PaymentTransactionPtr t = std::make_shared<PaymentTransaction>();
    t->id = m_nextId++;
    t->productIdentifier = product.identifier;
    t->state = PaymentTransaction::kPurchasing;
    deliver(std::vector<PaymentTransactionPtr>(1, t));

    // The outcome is read after the first delivery, so an observer that changes the script while
    // hearing "purchasing" affects this payment. An observer that kept the pointer sees the state
    // change too.
    t->state = m_outcome.state;
    if (t->state == PaymentTransaction::kPurchased) {
        t->receipt = makeReceipt(*t);
    } else if (t->state == PaymentTransaction::kFailed) {
        t->errorCode = m_outcome.errorCode;
    } else if (t->state == PaymentTransaction::kRestored) {
        PaymentTransactionPtr original = std::make_shared<PaymentTransaction>();
        // The original takes the id after the payment's: with the counter at 1, the payment is 1
        // and its original 2. In restore() the original is numbered first.
        original->id = m_nextId++;
        original->productIdentifier = product.identifier;
        original->state = PaymentTransaction::kPurchased;
        original->finished = true;
        t->original = original;
    }
    deliver(std::vector<PaymentTransactionPtr>(1, t));
}

void PaymentQueue::restore(const std::string& productIdentifier)
{
    PaymentTransactionPtr original = std::make_shared<PaymentTransaction>();
    original->id = m_nextId++;
    original->productIdentifier = productIdentifier;
    original->state = PaymentTransaction::kPurchased;
    // Marked finished from the start, so passing the original to finishTransaction records
    // nothing.
    original->finished = true;
    PaymentTransactionPtr t = std::make_shared<PaymentTransaction>();
    t->id = m_nextId++;
    t->productIdentifier = productIdentifier;
    t->state = PaymentTransaction::kRestored;
    t->original = original;
    deliver(std::vector<PaymentTransactionPtr>(1, t));
}

void PaymentQueue::finishTransaction(const PaymentTransactionPtr& transaction)
{
    // Each transaction is recorded once at most; null or an already finished one is ignored.
    if (!transaction || transaction->finished) return;
    transaction->finished = true;
    m_finished.push_back(transaction->id);
}

void PaymentQueue::loadScript(const std::string& products, const std::string& outcome)
{
    // An empty text keeps the current products, while any other replaces the whole list.
    if (!products.empty()) {
        m_products.clear();
        std::stringstream in(products);
        std::string id;
        while (std::getline(in, id, ',')) {
            // Empty pieces are skipped, so "a,,b" gives a and b; spaces around an identifier are
            // kept as part of it.
            if (id.empty()) continue;
            StoreProduct p;
            p.identifier = id;
            p.title = id;
            p.price = "0";
            m_products.push_back(p);
        }
    }
    // A text that matches none of these forms leaves the earlier outcome in force.
    if (outcome == "purchased") {
        m_outcome = Outcome();
    } else if (outcome == "restored") {
        m_outcome.state = PaymentTransaction::kRestored;
        m_outcome.errorCode = 0;
    } else if (outcome == "cancelled") {
        m_outcome.state = PaymentTransaction::kFailed;
        m_outcome.errorCode = 2;
    } else if (outcome.compare(0, 7, "failed:") == 0) {
        m_outcome.state = PaymentTransaction::kFailed;
        // Skips the seven characters of "failed:", so "failed:5" gives code 5; with no digits
        // after the colon atoi gives 0.
        m_outcome.errorCode = atoi(outcome.c_str() + 7);
    }
}

void PaymentQueue::reset()
{
    // Observers stay registered and the id counter runs on, so ids from before a reset are not
    // handed out again.
    m_canMakePayments = true;
    m_products.clear();
    m_outcome = Outcome();
    m_requestFailure.clear();
    m_payments.clear();
    m_finished.clear();
}

void PaymentQueue::deliver(const std::vector<PaymentTransactionPtr>& transactions)
{
    // Observers may add or remove observers while they are told.
    std::vector<PaymentTransactionObserver*> observers = m_observers;
    // Walks the copy but checks the live list, so an observer removed by an earlier one is not
    // called, and one added meanwhile first hears the next delivery.
    for (PaymentTransactionObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end()) o->updatedTransactions(transactions);
}

std::string PaymentQueue::makeReceipt(const PaymentTransaction& t)
{
    // Seeded once and kept between calls. Four draws of eight hex digits make 32 characters, which
    // fit the 40-byte buffer with the terminator.
    static std::mt19937 s_random(std::random_device{}());
    char tail[40];
    snprintf(tail, sizeof tail, "%08x%08x%08x%08x", (unsigned)s_random(), (unsigned)s_random(),
             (unsigned)s_random(), (unsigned)s_random());
    return "{\"transaction\":" + std::to_string(t.id) + ",\"product\":\"" + t.productIdentifier +
           "\",\"signature\":\"" + tail + "\"}";
}
