#pragma once

#include <gtest/gtest.h>

#include "zuveza/error.h"

// Checks that `stmt` raises zuv::Error with the given number and source.
#define EXPECT_ZUV_ERROR(stmt, number, source)                                        \
  do {                                                                                \
    bool zuv_thrown = false;                                                          \
    try {                                                                             \
      (void)(stmt);                                                                   \
    } catch (const ::zuv::Error& zuv_e) {                                             \
      zuv_thrown = true;                                                              \
      EXPECT_EQ(zuv_e.Number(), static_cast<int32_t>(number)) << zuv_e.Description(); \
      EXPECT_EQ(zuv_e.Source(), std::string(source));                                 \
    }                                                                                 \
    EXPECT_TRUE(zuv_thrown) << "expected zuv::Error from " #stmt;                     \
  } while (false)
