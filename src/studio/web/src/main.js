document.getElementById("app").textContent = "studio";
