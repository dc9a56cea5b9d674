#pragma once

// The private home every test program runs with (tests/private_home.cpp).

namespace test_support {

// Names the folder that holds the private home, its XDG folders and its temp folder.
inline constexpr const char* kPrivateHomeVariable = "POSTREL_TEST_PRIVATE_HOME";

}  // namespace test_support
