#ifndef __ZR_PAYMENT_QUEUE_H__
#define __ZR_PAYMENT_QUEUE_H__

#include <memory>
#include <string>
#include <vector>

// Stand-in for the store: products requests and the payment queue with its
// transaction observers. It answers at once, from its script: the products it
// knows, whether payments are allowed, and how a payment ends. Records the
// payments added and the transactions finished.

struct PaymentTransaction {
    enum State { kPurchasing = 0, kPurchased = 1, kFailed = 2, kRestored = 3 };
    int id = 0;
    State state = kPurchasing;
    int errorCode = 0;  // of a failed transaction; 2 is "cancelled by the player"
    std::string productIdentifier;
    std::string receipt;  // bytes of the receipt of a purchased transaction
    std::shared_ptr<PaymentTransaction> original;  // of a restored transaction
    bool finished = false;
};
typedef std::shared_ptr<PaymentTransaction> PaymentTransactionPtr;

struct StoreProduct {
    std::string identifier;
    std::string title;
    std::string description;
    std::string price;
};

class PaymentTransactionObserver
{
public:
    virtual ~PaymentTransactionObserver() {}
    virtual void updatedTransactions(const std::vector<PaymentTransactionPtr>& transactions) = 0;
};

class ProductsRequestDelegate
{
public:
    virtual ~ProductsRequestDelegate() {}
    virtual void productsResponse(const std::vector<StoreProduct>& products,
                                  const std::vector<std::string>& invalidIdentifiers) = 0;
    virtual void productsRequestFailed(const std::string& errorDescription) = 0;
};

class PaymentQueue
{
public:
    // How the next payments end.
    struct Outcome {
        PaymentTransaction::State state = PaymentTransaction::kPurchased;
        int errorCode = 0;
    };

    static PaymentQueue* defaultQueue();

    bool canMakePayments() const { return m_canMakePayments; }
    void addTransactionObserver(PaymentTransactionObserver* observer);
    void removeTransactionObserver(PaymentTransactionObserver* observer);
    // Answers the delegate at once: the scripted products among `identifiers`,
    // or the scripted failure.
    void requestProducts(const std::vector<std::string>& identifiers, ProductsRequestDelegate* delegate);
    // A payment of one unit of the product: the observers hear it purchasing,
    // then ending as the script says.
    void addPayment(const StoreProduct& product);
    void finishTransaction(const PaymentTransactionPtr& transaction);
    // Delivers a restored transaction of an earlier purchase of `productIdentifier`.
    void restore(const std::string& productIdentifier);

    // Script.
    void setCanMakePayments(bool can) { m_canMakePayments = can; }
    void addProduct(const StoreProduct& product) { m_products.push_back(product); }
    void clearProducts() { m_products.clear(); }
    void setOutcome(const Outcome& outcome) { m_outcome = outcome; }
    // A non-empty text makes products requests fail with it.
    void setRequestFailure(const std::string& description) { m_requestFailure = description; }
    // Script from settings texts: product identifiers separated by commas, and
    // the outcome "purchased", "restored", "cancelled" or "failed:<code>".
    void loadScript(const std::string& products, const std::string& outcome);

    // Records.
    const std::vector<std::string>& paymentsAdded() const { return m_payments; }
    const std::vector<int>& finishedIds() const { return m_finished; }
    void reset();

private:
    void deliver(const std::vector<PaymentTransactionPtr>& transactions);
    std::string makeReceipt(const PaymentTransaction& t);

    bool m_canMakePayments = true;
    std::vector<StoreProduct> m_products;
    Outcome m_outcome;
    std::string m_requestFailure;
    std::vector<PaymentTransactionObserver*> m_observers;
    std::vector<std::string> m_payments;
    std::vector<int> m_finished;
    int m_nextId = 1;
};

#endif
