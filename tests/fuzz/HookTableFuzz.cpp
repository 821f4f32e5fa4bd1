// The receiver table over any 1028 bytes another process may have left in the shared block:
// appends, deletes and look-ups behave like a plain list of the valid slots and never leave it.
#include <vector>

#include "fuzz/FuzzInput.h"
#include "hooklib/KIV_Hook_Hook.h"

using namespace plat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzInput in(data, size);
    // Exactly the table's size, so that the address sanitizer sees any step past it.
    auto* table = new TReceiverTable;
    in.Bytes(table, sizeof *table);

    std::vector<TReceiverSlot> model(table->Slots, table->Slots + table->ValidCount());
    auto matches = [&] {
        FUZZ_CHECK(table->ValidCount() == static_cast<int>(model.size()));
        for (size_t i = 0; i < model.size(); ++i) {
            FUZZ_CHECK(table->Slots[i].Receiver == model[i].Receiver);
            FUZZ_CHECK(table->Slots[i].Synchronous == model[i].Synchronous);
        }
    };
    auto indexOf = [&](DWORD receiver) {
        for (size_t i = 0; i < model.size(); ++i)
            if (model[i].Receiver == receiver)
                return static_cast<int>(i);
        return -1;
    };

    while (!in.Empty()) {
        switch (in.Byte() % 4) {
        case 0: {
            DWORD receiver = in.Dword();
            BYTE synchronous = in.Byte();
            int slot = table->Append(receiver, synchronous);
            if (model.size() == MaxReceivers) {
                FUZZ_CHECK(slot == -1);
            } else {
                FUZZ_CHECK(slot == static_cast<int>(model.size()));
                TReceiverSlot s = table->Slots[slot];
                s.Receiver = receiver;
                s.Synchronous = synchronous;
                model.push_back(s);
            }
            break;
        }
        case 1: {
            // Any index, in range or not, as a caller's failed look-up gives -1.
            int index = static_cast<int>(static_cast<std::int16_t>(in.Word()));
            table->Delete(index);
            if (index >= 0 && index < static_cast<int>(model.size())) {
                model[index] = model.back();
                model.pop_back();
            }
            break;
        }
        case 2: {
            DWORD receiver = in.Byte() % 2 && !model.empty() ? model[in.Byte() % model.size()].Receiver : in.Dword();
            FUZZ_CHECK(table->IndexOf(receiver) == indexOf(receiver));
            break;
        }
        case 3:
            // Another process writes the count meanwhile; the table then holds what it says.
            table->Count = static_cast<LONG>(in.Dword());
            model.assign(table->Slots, table->Slots + table->ValidCount());
            break;
        }
        matches();
    }
    delete table;
    return 0;
}
