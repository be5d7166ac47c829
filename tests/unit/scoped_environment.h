// Environment variables set (or removed) for one test, and given back at its end.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

class ScopedEnvironment {
public:
    // value std::nullopt removes the variable.
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name.c_str());
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        put(name, value);
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
            put(it->first, it->second);
        apply_time_zone();
    }
    // After a change of TZ.
    static void apply_time_zone()
    {
#ifdef _WIN32
        _tzset();
#else
        tzset();
#endif
    }

private:
    static void put(const std::string& name, const std::optional<std::string>& value)
    {
#ifdef _WIN32
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
#endif
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
