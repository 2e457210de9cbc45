#pragma once

// Binds the widgets' providers (ui/widgets/WidgetProviders.h) to the model,
// the instrument's senders and the label modules. The start-up does it, and
// the tests' process before its first test.
namespace ModelWidgetProviders {

void Install();

} // namespace ModelWidgetProviders
