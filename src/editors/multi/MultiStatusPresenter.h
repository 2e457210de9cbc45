#pragma once

#include "model/ModelNotifications.h"

#include <QString>

// The status lines of the multi windows, built from the step of a transfer
// the model announces.
namespace MultiStatusPresenter {

QString Text(const ModelNotifications::TransferStep& step);

} // namespace MultiStatusPresenter
