#ifndef __PAYMENTVIEWCONTROLLER_H__
#define __PAYMENTVIEWCONTROLLER_H__

#include "AlertView.h"
#include "PaymentQueue.h"

#include <string>

// Starts store purchases: asks the store for the product, then pays for one
// unit of it.
class PaymentViewController : public ProductsRequestDelegate, public AlertViewDelegate
{
public:
    void setPayment(const std::string& productIdentifier);
    void requestProductData(const std::string& productIdentifier);

    virtual void productsResponse(const std::vector<StoreProduct>& products,
                                  const std::vector<std::string>& invalidIdentifiers);
    virtual void productsRequestFailed(const std::string& errorDescription);

    virtual void alertViewWillDismiss(const AlertView& alert, int buttonIndex);
    virtual void alertViewDidDismiss(const AlertView& alert, int buttonIndex);

    // An alert with one cancel button.
    static void showAlert(const std::string& title, const std::string& message, const std::string& button, int tag,
                          AlertViewDelegate* delegate);
};

#endif
