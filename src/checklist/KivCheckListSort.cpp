// The check list's order and its saved settings: sorting by one column with the comparison the
// column names, the header click's direction rule, and the column widths and sort settings kept
// in the registry between runs.
#include <algorithm>
#include <utility>

#include "checklist/KivCheckList.h"
#include "platform/Consts.h"
#include "platform/Os.h"
#include "platform/RegistryConsts.h"
#include "ui/Registry.h"

using namespace plat;

namespace {

// The rows changed under a running sort (messages processed in the middle of it): it stops.
struct ESortAborted { };

// Comparisons between two looks at the application's messages: often enough to keep the window
// alive, rarely enough that a long sort is not spent peeking at an empty queue.
constexpr unsigned MessageInterval = 256;

// Ranges this short are finished by insertion.
constexpr int InsertionLimit = 12;

int Sign(long long v)
{
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

template <typename T> int Order(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

// CompareText: a-z fold to A-Z, no locale; the difference of the first differing characters,
// or of the lengths.
int CompareTextAZ(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'a' && ca <= 'z')
            ca = static_cast<unsigned char>(ca - 32);
        if (cb >= 'a' && cb <= 'z')
            cb = static_cast<unsigned char>(cb - 32);
        if (ca != cb)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
    return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// A text read as a sort type: whole numbers, sizes, dates and times in Whole, floats in Real.
struct TSortValue {
    long long Whole = 0;
    double Real = 0;
};

// False when the text does not read as kind.
bool ReadValue(TsortType kind, std::string text, TSortValue& v, const TFormatSettings& f)
{
    text = UpperCaseAZ(text);
    switch (kind) {
    case stHex: {
        if (text.empty() || text[0] != '$')
            text = "$" + text;
        std::int32_t i = 0;
        if (!TryStrToInt(KeepChars(text, "$ABCDEF0123456789"), i))
            return false;
        v.Whole = i;
        return true;
    }
    case stInteger: {
        text = KeepChars(text, "-0123456789");
        if (text.empty())
            text = "0";
        std::int32_t i = 0;
        // Only decimal here: a "$" was stripped above.
        if (!TryStrToInt(text, i))
            return false;
        v.Whole = i;
        return true;
    }
    case stFloat:
        std::replace(text.begin(), text.end(), ',', '.');
        return TryStrToFloat(KeepChars(text, "0123456789.E-+"), v.Real, f.DecimalSeparator);
    case stDate: {
        std::int64_t t = 0;
        if (!TryStrToDate(text, t, f))
            return false;
        v.Whole = t;
        return true;
    }
    case stTime: {
        std::int64_t t = 0;
        if (!TryStrToTime(text, t, f))
            return false;
        v.Whole = t;
        return true;
    }
    case stDateTime: {
        std::int64_t t = 0;
        if (!TryStrToDateTime(text, t, f))
            return false;
        v.Whole = t;
        return true;
    }
    case stFileSize:
        try {
            // The size as an unsigned 32-bit count: 4 Gb and more wrap.
            v.Whole = static_cast<std::uint32_t>(ParseFileSize(text));
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    case stString:
        break;
    }
    return false;
}

} // namespace

// --- Regional settings ---

void TKivCheckList::ReadFormats()
{
    TFormatSettings f;
    try {
        ReadFormatsInto(f);
    } catch (const std::exception&) {
        // Settings that cannot be read keep the defaults (English, United States).
    }
    FFormats = f;
    FFormatsRead = true;
}

void TKivCheckList::ReadFormatsInto(TFormatSettings& f)
{
    std::string v;
    IOs& os = Os();
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, v) > 0 && !v.empty())
        f.DecimalSeparator = v[0];
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, v) > 0 && !v.empty())
        f.DateSeparator = v[0];
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, v) > 0 && !v.empty())
        f.TimeSeparator = v[0];
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, v) > 0 && !v.empty())
        f.ShortDateFormat = v;
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S1159, v) > 0)
        f.TimeAMString = v;
    if (os.GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_S2359, v) > 0)
        f.TimePMString = v;
}

const TFormatSettings& TKivCheckList::Formats()
{
    if (!FFormatsRead)
        ReadFormats();
    return FFormats;
}

// --- Comparing ---

int TKivCheckList::CompareItems(
    const TKivListItem* ItemA, const TKivListItem* ItemB, int Column, TsortSens Sens, TsortType SortKind)
{
    if (!ItemA || !ItemB)
        return 0;
    const bool hidden = Column >= 0 && Column < FColumns->Count() && (*FColumns)[Column]->UseHidenPart();
    auto textOf = [&](const TKivListItem& item, std::string& text) {
        if (Column == 0)
            text = item.Caption();
        else if (Column > 0 && item.SubItems().Count() >= Column)
            text = item.SubItems()[Column - 1];
        else
            return false;
        if (hidden)
            text = item.Hidenpart + text;
        return true;
    };
    std::string a, b;
    const bool validA = textOf(*ItemA, a);
    const bool validB = textOf(*ItemB, b);
    int result = 0;
    if (validA && validB && SortKind == stString) {
        result = CompareTextAZ(a, b);
    } else if (validA && validB) {
        TSortValue va, vb;
        const bool readA = ReadValue(SortKind, a, va, Formats());
        const bool readB = ReadValue(SortKind, b, vb, Formats());
        if (readA && readB)
            result = SortKind == stFloat ? Order(va.Real, vb.Real) : Order(va.Whole, vb.Whole);
        else
            result = readA == readB ? 0 : readA ? -1 : 1;
    } else {
        // Invalid texts go after the valid ones and are equal among themselves.
        result = validA == validB ? 0 : validA ? -1 : 1;
    }
    if (Sens == ssDescendent)
        result = -Sign(result);
    return result;
}

// --- Sorting ---

void TKivCheckList::SetSortColumn(int v)
{
    if (FSortColumn == v)
        return;
    FSortColumn = v;
    Sort();
    Repaint();
}

void TKivCheckList::SetSortSens(TsortSens v)
{
    if (FSortSens == v)
        return;
    FSortSens = v;
    Sort();
    Repaint();
}

void TKivCheckList::ToggleSortDirection(int Column)
{
    SetSortSens(Column == FSortColumn && FSortSens == ssDescendent ? ssAscendent : ssDescendent);
}

void TKivCheckList::Sort()
{
    const int n = FItems->Count();
    if (SortSuppressed || n <= 1 || FSortColumn < 0 || FSortColumn >= FColumns->Count()
        || !(*FColumns)[FSortColumn]->Visible())
        return;
    SortSuppressed = true;
    Frozen = true;
    if (OnStartSort)
        OnStartSort(this);
    // The locale may have changed since the last sort.
    ReadFormats();
    for (int i = 0; i < n; ++i)
        (*FItems)[i]->SortMark = i == FocusedIndex;
    FSortCount = n;
    FComparisons = 0;
    try {
        QuickSort(0, n - 1);
    } catch (const ESortAborted&) {
        // The rows keep the order reached.
    } catch (const std::exception&) {
    }
    FocusedIndex = -1;
    for (int i = 0; i < FItems->Count(); ++i)
        if ((*FItems)[i]->SortMark) {
            FocusedIndex = i;
            break;
        }
    SortSuppressed = false;
    Frozen = false;
    if (OnEndSort)
        OnEndSort(this);
    Repaint();
}

int TKivCheckList::SortCompare(int a, int b)
{
    // Messages run in the middle of a sort (a paint shows the frozen picture); rows that came or
    // went under it end it.
    if (!AutoSizing && ++FComparisons % MessageInterval == 0 && Application) {
        Application->ProcessMessages();
        if (FItems->Count() != FSortCount)
            throw ESortAborted();
    }
    // The column, direction and type are read afresh: a write in the middle of a sort counts.
    const TsortType kind
        = FSortColumn >= 0 && FSortColumn < FColumns->Count() ? (*FColumns)[FSortColumn]->SortType() : stString;
    return CompareItems((*FItems)[a], (*FItems)[b], FSortColumn, FSortSens, kind);
}

void TKivCheckList::SwapRows(int a, int b)
{
    if (a != b)
        (*FItems)[a]->SwapContents(*(*FItems)[b]);
}

// Quicksort as the rows have always been sorted, the pivot a row index that follows its contents
// through the exchanges, with three safeguards: the pivot is the median of the first, middle and
// last rows; once the partitions keep coming out lopsided the range is finished by heap sort; and
// every scan is bounded by its range, so a comparison that changes its mind (a sort column
// written mid-sort) gives some order but never runs off the rows. Rows equal to the pivot stop
// both scans, so a list of equal keys splits in halves.
void TKivCheckList::QuickSort(int L, int R)
{
    if (L < 0 || R >= FItems->Count() || L >= R)
        return;
    int depth = 0;
    for (int k = R - L + 1; k > 1; k >>= 1)
        depth += 2;
    IntroSort(L, R, depth);
}

int TKivCheckList::MedianOfThree(int a, int b, int c)
{
    if (SortCompare(a, b) < 0) {
        if (SortCompare(b, c) < 0)
            return b;
        return SortCompare(a, c) < 0 ? c : a;
    }
    if (SortCompare(a, c) < 0)
        return a;
    return SortCompare(b, c) < 0 ? c : b;
}

void TKivCheckList::IntroSort(int L, int R, int depth)
{
    while (R - L + 1 > InsertionLimit) {
        if (depth-- <= 0) {
            HeapSort(L, R);
            return;
        }
        int P = MedianOfThree(L, L + ((R - L) >> 1), R);
        int I = L, J = R;
        do {
            while (I < R && SortCompare(I, P) < 0)
                ++I;
            while (J > L && SortCompare(J, P) > 0)
                --J;
            if (I <= J) {
                if (I != J) {
                    SwapRows(I, J);
                    if (P == I)
                        P = J;
                    else if (P == J)
                        P = I;
                }
                ++I;
                --J;
            }
        } while (I <= J);
        // The smaller side first keeps the stack logarithmic.
        if (J - L < R - I) {
            IntroSort(L, J, depth);
            L = I;
        } else {
            IntroSort(I, R, depth);
            R = J;
        }
    }
    for (int i = L + 1; i <= R; ++i)
        for (int j = i; j > L && SortCompare(j, j - 1) < 0; --j)
            SwapRows(j, j - 1);
}

void TKivCheckList::HeapSort(int L, int R)
{
    const int n = R - L + 1;
    auto siftDown = [&](int root, int size) {
        for (;;) {
            int child = 2 * root + 1;
            if (child >= size)
                return;
            if (child + 1 < size && SortCompare(L + child, L + child + 1) < 0)
                ++child;
            if (SortCompare(L + root, L + child) >= 0)
                return;
            SwapRows(L + root, L + child);
            root = child;
        }
    };
    for (int i = n / 2 - 1; i >= 0; --i)
        siftDown(i, n);
    for (int end = n - 1; end > 0; --end) {
        SwapRows(L, L + end);
        siftDown(0, end);
    }
}

// --- Registry ---

void TRegistrySaving::SetKeyRoot(Tkey v)
{
    switch (v) {
    case H_KEY_CLASSES_ROOT:
        FRoot = HKEY_CLASSES_ROOT;
        break;
    case H_KEY_CURRENT_USER:
        FRoot = HKEY_CURRENT_USER;
        break;
    case H_KEY_LOCAL_MACHINE:
        FRoot = HKEY_LOCAL_MACHINE;
        break;
    default:
        return;
    }
    FKeyRoot = v;
}

namespace {

// A stored width beyond any screen is brought down to this: the widths are summed and offset
// in ints when the list is laid out and painted.
constexpr int MaxStoredColumnWidth = 0x7FFF;

std::string ColumnWidthName(int n)
{
    return "Column_" + std::to_string(n) + "_Width";
}

// A REG_DWORD of four bytes; anything else, or a read that fails, leaves value as it is.
bool ReadDword(TRegistry& reg, const std::string& name, int& value)
{
    try {
        if (reg.GetDataType(name) != rdInteger || reg.GetDataSize(name) != 4)
            return false;
        value = reg.ReadInteger(name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void WriteDword(TRegistry& reg, const std::string& name, int value)
{
    try {
        reg.WriteInteger(name, value);
    } catch (const std::exception&) {
        // A refused write loses this value only.
    }
}

// The key's defaults, stored back: the control's Name for an empty subkey, the default key for
// an empty key, and the key's trailing backslash.
std::string SettingsKey(TRegistrySaving& r, const std::string& name)
{
    if (r.RegistrySubkey.empty())
        r.RegistrySubkey = name;
    if (r.RegistryKey.empty())
        r.RegistryKey = "SOFTWARE\\TKivCheckList\\";
    if (r.RegistryKey.back() != '\\')
        r.RegistryKey += '\\';
    return r.RegistryKey + r.RegistrySubkey;
}

} // namespace

void TKivCheckList::LoadRegistrySettings()
{
    const std::string key = SettingsKey(RegistrySaving, Name);
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(RegistrySaving.Root());
        if (RegistrySaving.SaveSizes && reg.OpenKey(key, false)) {
            for (int n = 0; n < FColumns->Count(); ++n) {
                int w = (*FColumns)[n]->Width();
                ReadDword(reg, ColumnWidthName(n), w);
                (*FColumns)[n]->SetWidth(std::min(w, MaxStoredColumnWidth));
            }
            reg.CloseKey();
        }
        if (RegistrySaving.SaveSortSettings && reg.OpenKey(key, false)) {
            // A missing value reads as 0; one of another type or size keeps the setting the
            // control has.
            int column = reg.ValueExists("Sort_Column") ? FSortColumn : 0;
            ReadDword(reg, "Sort_Column", column);
            int descending = !reg.ValueExists("Sort_Ascendent") ? 0 : FSortSens == ssDescendent ? 1 : 0;
            ReadDword(reg, "Sort_Ascendent", descending);
            reg.CloseKey();
            SetSortColumn(column);
            SetSortSens(descending != 0 ? ssDescendent : ssAscendent);
        }
    } catch (const std::exception&) {
        // A key that cannot be read leaves the form's settings.
    }
    Sort();
}

void TKivCheckList::SaveRegistrySettings()
{
    try {
        const std::string key = SettingsKey(RegistrySaving, Name);
        TRegistry reg(KEY_WRITE);
        reg.SetRootKey(RegistrySaving.Root());
        auto open = [&] { return reg.OpenKey(key, false) || reg.OpenKey(key, true); };
        if (RegistrySaving.SaveSizes && open()) {
            for (int n = 0; n < FColumns->Count(); ++n)
                WriteDword(reg, ColumnWidthName(n), (*FColumns)[n]->Width());
            reg.CloseKey();
        }
        if (RegistrySaving.SaveSortSettings && open()) {
            WriteDword(reg, "Sort_Column", FSortColumn);
            WriteDword(reg, "Sort_Ascendent", FSortSens == ssDescendent ? 1 : 0);
            reg.CloseKey();
        }
    } catch (const std::exception&) {
        // Settings that cannot be written are lost silently (HKEY_LOCAL_MACHINE for a limited
        // user, for one).
    }
}
