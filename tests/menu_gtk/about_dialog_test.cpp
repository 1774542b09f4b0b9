/*
 * Tests gtk::show_about_dialog against the real toplevel from GtkWindowFixture. It checks which
 * AboutDetails fields reach the GtkAboutDialog, how version and short version are joined, and that
 * the dialog is transient for the given window. It also checks that a second call replaces the
 * first and that a response closes it. GTK returns null for unset fields, which text_or_null turns
 * into "(null)" so they compare as strings.
 */
#include "platform/gtk/menu/about_dialog.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "config/product_info.h"
#include "config/shell_config.h"
#include "gtk_fixture.h"
#include "shell/menu/default_menu.h"

namespace corvane::test {
namespace {

std::string text_or_null(const char* text) { return text ? text : "(null)"; }

// GTK gives a null-terminated string array or null, and both no array and an empty one yield an
// empty vector.
std::vector<std::string> authors_of(GtkAboutDialog* dialog) {
  std::vector<std::string> out;
  if (const gchar* const* authors = gtk_about_dialog_get_authors(dialog))
    for (; *authors; ++authors) out.emplace_back(*authors);
  return out;
}

using AboutDialogTest = GtkWindowFixture;

TEST_F(AboutDialogTest, TheDefaultMenusAboutShowsTheProductNameAndVersionOnly) {
  auto config = make_shell_config();
  ASSERT_TRUE(config.ok());
  auto product = make_product_info(*config);
  ASSERT_TRUE(product.ok());
  // Uses the shipped configuration's bundle settings, the same inputs default_about_details takes
  // for the default menu.
  GtkAboutDialog* dialog = gtk::show_about_dialog(window_, default_about_details(*product, config->bundle));
  // Waits until the dialog is mapped, so it is really shown before its properties are read.
  ASSERT_TRUE(pump_until([&] { return gtk_widget_get_mapped(GTK_WIDGET(dialog)); }));

  EXPECT_EQ(text_or_null(gtk_about_dialog_get_program_name(dialog)), "corvane-studio");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_version(dialog)), "1.0.9");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_comments(dialog)), "(null)");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_copyright(dialog)), "(null)");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_license(dialog)), "(null)");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_website(dialog)), "(null)");
  EXPECT_TRUE(authors_of(dialog).empty());
  EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(dialog)), window_);
}

TEST_F(AboutDialogTest, EveryGivenDetailReachesTheDialog) {
  AboutDetails about;
  about.name = "Studio";
  about.version = "2.1.0";
  about.short_version = "2.1";
  about.authors = std::vector<std::string>{"Ada", "Grace"};
  about.comments = "Makes things.";
  about.copyright = "(c) 2024 Corvane";
  about.license = "MIT";
  about.website = "https://corvane.example/";
  about.website_label = "Corvane";
  about.credits = "Linus\nMargaret\n";
  // An 8 by 6 image with four bytes per pixel. The logo must come back with the same width and
  // height.
  about.icon = MenuImage{std::vector<uint8_t>(8 * 6 * 4, 0x80), 8, 6};

  GtkAboutDialog* dialog = gtk::show_about_dialog(window_, about);
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_program_name(dialog)), "Studio");
  // With both set, the version reads as the version followed by the short version in parentheses.
  // The next test sets only the short version, which then shows alone.
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_version(dialog)), "2.1.0 (2.1)");
  EXPECT_EQ(authors_of(dialog), (std::vector<std::string>{"Ada", "Grace"}));
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_comments(dialog)), "Makes things.");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_copyright(dialog)), "(c) 2024 Corvane");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_license(dialog)), "MIT");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_website(dialog)), "https://corvane.example/");
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_website_label(dialog)), "Corvane");
  GdkPixbuf* logo = gtk_about_dialog_get_logo(dialog);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(logo), 8);
  EXPECT_EQ(gdk_pixbuf_get_height(logo), 6);
}

TEST_F(AboutDialogTest, ASecondAboutReplacesTheFirstAndAResponseClosesIt) {
  AboutDetails about;
  about.short_version = "2.1";
  GtkAboutDialog* first = gtk::show_about_dialog(window_, about);
  // GLib clears a weak pointer when the object is finalized, so first becoming null shows the
  // second call destroyed the first dialog.
  g_object_add_weak_pointer(G_OBJECT(first), reinterpret_cast<gpointer*>(&first));
  GtkAboutDialog* second = gtk::show_about_dialog(window_, about);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(text_or_null(gtk_about_dialog_get_version(second)), "2.1");

  g_object_add_weak_pointer(G_OBJECT(second), reinterpret_cast<gpointer*>(&second));
  // A delete-event response must destroy the dialog, again seen through the weak pointer.
  gtk_dialog_response(GTK_DIALOG(second), GTK_RESPONSE_DELETE_EVENT);
  EXPECT_EQ(second, nullptr);
}

}  // namespace
}  // namespace corvane::test
