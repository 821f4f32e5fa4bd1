#pragma once
// The small runtime the engine is written against: an object root, exceptions and a string
// list that carries objects, as the Win32 code it talks to expects of its own runtime.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : Message(std::move(message))
    {
    }
    const char* what() const noexcept override { return Message.c_str(); }
    std::string Message;
};

// An operating-system failure: the thread's last error code and its system text.
class EOSError : public Exception {
public:
    EOSError(std::uint32_t code, std::string message)
        : Exception(std::move(message))
        , ErrorCode(code)
    {
    }
    std::uint32_t ErrorCode;
};

class EAssertionFailed : public Exception {
public:
    EAssertionFailed(const std::string& message, const std::string& unit)
        : Exception(message + " (" + unit + ")")
    {
    }
};

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Items in insertion order, each a string with an optional object; it owns nothing unless a
// derived list says so.
class TStringList : public TObject {
public:
    struct TItem {
        std::string String;
        TObject* Object = nullptr;
    };

    virtual void Clear() { Items.clear(); }
    int Count() const { return static_cast<int>(Items.size()); }
    int AddObject(const std::string& s, TObject* obj)
    {
        Items.push_back({ s, obj });
        return Count() - 1;
    }
    int Add(const std::string& s) { return AddObject(s, nullptr); }
    void Delete(int index) { Items.erase(Items.begin() + index); }
    void Exchange(int a, int b) { std::swap(Items[a], Items[b]); }
    void Move(int from, int to)
    {
        TItem item = Items[from];
        Items.erase(Items.begin() + from);
        Items.insert(Items.begin() + to, item);
    }
    TObject* Objects(int index) const { return Items[index].Object; }
    const std::string& Strings(int index) const { return Items[index].String; }
    int IndexOfObject(const TObject* obj) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Items[i].Object == obj)
                return i;
        return -1;
    }

protected:
    std::vector<TItem> Items;
};
