/*
 * Keeps numbered steps in a fixed number of slots, found by step number and not by position.
 * Recording writes the step after currentStep and makes it the last, which puts undone steps out
 * of redo's reach. The searches go through the slots in no assumed order, since a reused slot can
 * hold a newer step than its neighbours.
 */
#include "page_items/undo_store.h"

#include "common/numbers.h"

#include <algorithm>
#include <limits>

namespace quilla {

void UndoStore::setUndoSize(int n)
{
    slots_.assign(static_cast<size_t>(std::clamp(n, 0, kMaxUpperIndex)) + 1, UndoStep{});
}

void UndoStore::resetUndo(int n)
{
    currentStep = 0;
    lastStep = 0;
    setUndoSize(n);
}

int UndoStore::sizeForPicture(QSize boxSize, QSize screenSize)
{
    // At least 1, so an empty box never divides by zero. A 400 by 300 box on a 1920 by 1080 screen
    // gives 6220800 / 120000 = 51.84, so an upper index of 52.
    const double boxArea = std::max(1.0, roundHalfEven(static_cast<float>(boxSize.width()) * boxSize.height()));
    const double screenArea = static_cast<double>(screenSize.width()) * screenSize.height();
    return std::clamp(nearestInt(3.0 * screenArea / boxArea), 0, kMaxUpperIndex);
}

void UndoStore::record(UndoStep entry)
{
    if (currentStep == std::numeric_limits<std::int32_t>::max())
        return;
    const std::int32_t next = currentStep + 1;
    // With step 5 undone back to 3, the new step 4 takes the old 4's slot, so no number is held
    // twice; the old 5 stays stored.
    size_t slot = slots_.size();
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].step == next)
            slot = i;
    if (slot == slots_.size()) {
        // Empty slots (-99) first, in order, then the oldest step.
        std::int64_t lowest = static_cast<std::int64_t>(next) + 999;
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].step < lowest) {
                lowest = slots_[i].step;
                slot = i;
            }
        }
    }
    entry.step = next;
    slots_[slot] = std::move(entry);
    currentStep = next;
    lastStep = next;
}

const UndoStep* UndoStore::find(std::int32_t seq) const
{
    for (const UndoStep& s : slots_)
        if (s.step == seq)
            return &s;
    return nullptr;
}

UndoStep* UndoStore::newestStepOf(UndoKind kind, int objectIndex)
{
    UndoStep* newest = nullptr;
    // Undone steps stay in their slots, so those above currentStep are passed over.
    for (UndoStep& s : slots_)
        if (s.step != -99 && s.step <= currentStep && s.kind == kind && s.objectIndex == objectIndex
            && (!newest || s.step > newest->step))
            newest = &s;
    return newest;
}

bool UndoStore::undoVisible() const { return currentStep >= 2 && find(currentStep); }

std::size_t UndoStore::pictureBytes() const
{
    std::size_t bytes = 0;
    for (const UndoStep& s : slots_)
        bytes += static_cast<std::size_t>(s.picture.sizeInBytes());
    return bytes;
}

}  // namespace quilla
