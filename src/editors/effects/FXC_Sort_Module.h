#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The stored effect chains by kind of effect (reverb, chorus, ...): a chain is
// filed under every kind its boxes' algorithm categories name, once per kind.
// The lists are built at the first question and built again after any
// change of the stored chains.
namespace FXC_Sort_Module {

// The 17 kinds, in the order the selector shows them.
const std::vector<QString>& Kinds();
// The ids of the stored chains of kind (compared without case), ascending;
// empty for an unknown kind.
const std::vector<int64_t>& Get_FXBoxType(const QString& kind);
// The kinds a box category code files its chain under (codes of three
// letters match with their blank).
std::vector<QString> KindsOf(const QByteArray& category);
// The lists are out of date: the next question builds them again.
void Invalidate();
// Follows the store's changes of effect chains (called at start-up).
void StartUp();

} // namespace FXC_Sort_Module
