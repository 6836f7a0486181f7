#ifndef __PAYMENTVIEWCOCOS2D_H__
#define __PAYMENTVIEWCOCOS2D_H__

class PaymentViewController;
class MyStoreObserver;

// The game code's entry to store purchases. One instance, made on first use,
// which registers the transaction observer with the payment queue.
class PayMentViewCocos2d
{
public:
    static PayMentViewCocos2d* sharedPayMentView();

    // The game server confirmed the receipt: finishes its transaction.
    void removeCoord(const char* receipt);

    // Starts purchases (setPayment with a product identifier).
    PaymentViewController* getViewController() { return m_pViewController; }
    MyStoreObserver* getObserver() { return m_pObserver; }

private:
    PayMentViewCocos2d();
    PaymentViewController* m_pViewController;
    MyStoreObserver* m_pObserver;
    static PayMentViewCocos2d* s_PayMent;
};

#endif
